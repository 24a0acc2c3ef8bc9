// A quiz's settings as an author writes them, in settings.txt or a settings sheet: each
// setting's names in English and Hebrew, its value read and checked, and written back.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/quiz_settings.h"
#include "messages/diagnostics.h"
#include "messages/language.h"
#include "messages/message.h"

namespace himur::content {

// The settings source at the top of a source folder, beside subjects/ and remarks/.
inline constexpr std::string_view kSettingsSource = "settings.txt";
// The header row of a settings sheet: the column of names and the column of values.
inline constexpr std::string_view kSettingNameHeaders[] = {"setting", "הגדרה"};
inline constexpr std::string_view kSettingValueHeaders[] = {"value", "ערך"};

// The answer time as authors give it, in whole seconds for an unanswered question: a step
// of N hundredths makes 150 steps of N hundredths, 1.5 N seconds.
int SecondsOfStep(int stepHundredths);
// The shortest step whose time is at least `seconds`: the step an author's time is rounded
// up to (11 for 16 seconds or less); nullopt above the longest step, which no step reaches.
std::optional<int> StepForSeconds(double seconds);

class QuizSettingsReader {
 public:
  explicit QuizSettingsReader(Diagnostics& diagnostics) : diagnostics_(diagnostics) {}

  // Reads one setting, named `name` (English or Hebrew) at `namePlace`, its value `value`
  // (UTF-8, reading order) at `valuePlace`: an unknown or repeated name, or a value that is
  // not allowed, is one error at its place, naming what is allowed.
  void Read(std::string_view name, const Place& namePlace, std::string_view value,
            const Place& valuePlace);

  // True when the answer time was given (and read without an error).
  bool GaveAnswerTime() const;

  // The settings read, the others at the game's own values.
  const QuizSettings& Settings() const { return settings_; }

 private:
  void ReadNumber(size_t rule, std::string_view value, const Place& place);
  void ReadText(size_t rule, std::string_view value, const Place& place);

  Diagnostics& diagnostics_;
  QuizSettings settings_;
  std::vector<size_t> seen_;
};

// One setting as a settings sheet or settings.txt writes it, with its allowed values.
struct SettingEntry {
  std::string name;         // in the language asked for
  std::string value;        // UTF-8, reading order
  std::string explanation;  // the values allowed, in the language asked for
};
// Every setting, in the order settings.dat keeps them, with `settings`' values.
std::vector<SettingEntry> SettingEntries(const QuizSettings& settings, Language language);

// A settings.txt line for the example in a message: "rounds: 10" in `language`.
std::string SettingLineExample(Language language);

// One line that states the quiz's settings, NAME: VALUE each, in `language` (the preview's).
Message SettingsStatement(const QuizSettings& settings, Language language);

// settings.txt for `settings`: each setting as "NAME: VALUE" after a comment explaining it.
std::string SettingsSourceText(const QuizSettings& settings, Language language);

}  // namespace himur::content
