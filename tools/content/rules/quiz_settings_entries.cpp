// Reading the settings an author writes, by their English or Hebrew names, and writing them
// back with the values allowed.
#include "rules/quiz_settings_entries.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "content/settings_file.h"
#include "messages/message.h"
#include "plain/plain_text.h"
#include "rules/author_text.h"
#include "rules/source_rules.h"
#include "visual/visual_text.h"

namespace himur::content {
namespace {

// The names of each setting, in the order of kSettingRules: the English and the Hebrew name
// that are written, then other names that are read as well.
struct SettingNames {
  std::string_view english;
  std::string_view hebrew;
  // Unused places are empty strings, which RuleNamed skips. Latin names must be written in lower
  // case here, because only the name being looked up is lowered.
  std::string_view others[3];
};
// A row's position is the setting's number throughout this code: in kSettingRules, in `seen_`, and
// in the calls of `add` in SettingEntries. Moving a row means changing all of these.
constexpr SettingNames kNames[] = {
    {"time", "זמן", {"answer time", "זמן תשובה", "זמן לתשובה"}},
    {"rounds", "סיבובים", {"סבבים", "", ""}},
    {"minutes", "דקות", {"game minutes", "דקות משחק", ""}},
    {"title", "כותרת", {"", "", ""}},
    {"address", "כתובת", {"web address", "כתובת אתר", ""}},
};
// Catches a setting added to one table and not to the other. It compares lengths only, so the
// order has to be kept by hand.
static_assert(std::size(kNames) == std::size(kSettingRules));

// Positions in kNames of the two settings that are read by rules of their own.
constexpr size_t kTimeRule = 0;
constexpr size_t kAddressRule = 4;

// The words for no answer time and no limit.
constexpr std::string_view kNoneWords[] = {"none", "no", "ללא", "אין"};
// The words written for "none". Both must also stand in kNoneWords, or a settings file written by
// SettingsSourceText could not be read back.
constexpr std::string_view kEnglishNone = "none";
constexpr std::string_view kHebrewNone = "ללא";
// Units that may follow a number of seconds or minutes.
constexpr std::string_view kUnits[] = {"s",       "sec",  "seconds", "שניות",
                                       "minutes", "דקות", "rounds",  "סיבובים"};

// Whole seconds an author may give: the game's own answer time and the longest.
constexpr int kShortestSeconds = 16;

std::string_view NameIn(size_t rule, Language language) {
  return language == Language::kHebrew ? kNames[rule].hebrew : kNames[rule].english;
}
std::string_view NoneIn(Language language) {
  return language == Language::kHebrew ? kHebrewNone : kEnglishNone;
}

std::optional<size_t> RuleNamed(std::string_view name) {
  const std::string lower = LowerAscii(Trim(name));
  for (size_t rule = 0; rule < std::size(kNames); ++rule) {
    const SettingNames& names = kNames[rule];
    if (lower == names.english || lower == names.hebrew) return rule;
    for (const std::string_view other : names.others) {
      // Without the test for empty, a blank setting name would match the first unused place in the
      // table.
      if (!other.empty() && lower == other) return rule;
    }
  }
  return std::nullopt;
}

bool IsNoneWord(std::string_view value) {
  const std::string lower = LowerAscii(value);
  return std::find(std::begin(kNoneWords), std::end(kNoneWords), lower) != std::end(kNoneWords);
}

// A whole number, with a unit word after it if any; nullopt for anything else.
std::optional<int> WholeNumber(std::string_view value) {
  int number = 0;
  // Parsing stops at the first character that is no digit, so "20 sec" gives 20 and leaves " sec"
  // to be checked as a unit. "1.5" leaves ".5", which is no unit, and is refused. A number too big
  // for int is an error here. A minus sign is accepted, so callers must refuse negative numbers.
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  if (error != std::errc() || end == value.data()) return std::nullopt;
  const std::string rest = LowerAscii(Trim(value.substr(static_cast<size_t>(end - value.data()))));
  if (!rest.empty() && std::find(std::begin(kUnits), std::end(kUnits), rest) == std::end(kUnits)) {
    return std::nullopt;
  }
  return number;
}

}  // namespace

int SecondsOfStep(int stepHundredths) {
  // Multiplies before dividing, since 3 / 2 alone would be 1 in whole numbers. A half second is
  // dropped: step 11 is 16.5 seconds and gives 16.
  return stepHundredths * 3 / 2;
}

std::optional<int> StepForSeconds(double seconds) {
  // For 20 seconds, 20 * 2 / 3 is 13.3, rounded up to step 14, which SecondsOfStep gives back as
  // 21. Asking for 21 gives 14 again, so a time that has been written out once no longer changes.
  // For 15 seconds the result 10 is raised to the default step.
  const int step =
      std::max(settings::kDefaultStepHundredths, static_cast<int>(std::ceil(seconds * 2 / 3)));
  if (step > settings::kLongestStepHundredths) return std::nullopt;
  return step;
}

void QuizSettingsReader::Read(std::string_view name, const Place& namePlace, std::string_view value,
                              const Place& valuePlace) {
  const std::optional<size_t> rule = RuleNamed(name);
  if (!rule) {
    std::vector<std::string> names;
    for (size_t r = 0; r < std::size(kNames); ++r) {
      names.push_back(std::string(NameIn(r, diagnostics_.MessageLanguage())));
    }
    diagnostics_.Error(namePlace, Message("\"{1}\" is no setting; the settings are {2}", Trim(name),
                                          ListMessage(names, "{1} and {2}")));
    return;
  }
  // Settings are remembered by number and not by the name used, so "time" followed by "answer
  // time" counts as given twice.
  if (std::find(seen_.begin(), seen_.end(), *rule) != seen_.end()) {
    diagnostics_.Error(namePlace, Message("the setting {1} is given twice", Trim(name)));
    return;
  }
  seen_.push_back(*rule);
  if (kSettingRules[*rule].kind == SettingKind::kNumber) {
    ReadNumber(*rule, Trim(value), valuePlace);
  } else {
    ReadText(*rule, Trim(value), valuePlace);
  }
}

bool QuizSettingsReader::GaveAnswerTime() const {
  return std::find(seen_.begin(), seen_.end(), kTimeRule) != seen_.end();
}

void QuizSettingsReader::ReadNumber(size_t rule, std::string_view value, const Place& place) {
  const SettingRule& limits = kSettingRules[rule];
  const std::string_view none = NoneIn(diagnostics_.MessageLanguage());
  // A word for none becomes 0, so from here on "none" and a typed "0" are the same.
  const std::optional<int> number = IsNoneWord(value) ? std::optional<int>(0) : WholeNumber(value);
  if (rule == kTimeRule) {
    // The longest time is worked out from the longest step, so the range in the message follows
    // that constant.
    const int longest = SecondsOfStep(settings::kLongestStepHundredths);
    // 0 has to be let through before the range test, as it lies below the shortest time but means
    // no limit.
    if (!number || (*number != 0 && (*number < kShortestSeconds || *number > longest))) {
      diagnostics_.Error(place, Message("the answer time \"{1}\" is not allowed: give whole "
                                        "seconds from {2} to {3}, or {4} for no time limit",
                                        value, kShortestSeconds, longest, none));
      return;
    }
    // StepForSeconds has a value here: the range test kept the number at or below the time of the
    // longest step, and rounding that time back up cannot pass that step.
    settings_.stepHundredths = *number == 0 ? settings::kNoAnswerTime : *StepForSeconds(*number);
    return;
  }
  // 0 is accepted and stored as it is; for rounds and minutes it means no limit, and
  // SettingEntries writes it back as the word for none.
  if (!number || *number < 0 || *number > limits.high) {
    diagnostics_.Error(
        place, Message("\"{1}\" is not allowed for {2}: give a whole number from "
                       "1 to {3}, or {4} for no limit",
                       value, NameIn(rule, diagnostics_.MessageLanguage()), limits.high, none));
    return;
  }
  if (limits.name == kRoundsSetting) settings_.rounds = *number;
  if (limits.name == kMinutesSetting) settings_.minutes = *number;
}

void QuizSettingsReader::ReadText(size_t rule, std::string_view value, const Place& place) {
  if (rule == kAddressRule) {
    const bool ascii = std::all_of(value.begin(), value.end(), [](char c) {
      return settings::IsAddressByte(static_cast<uint8_t>(c));
    });
    // The empty test is needed because all_of is true for an empty address. The size may be
    // compared in bytes, as only single-byte characters get this far.
    if (value.empty() || !ascii || value.size() > settings::kAddressBytes) {
      diagnostics_.Error(place, Message("the address may hold only Latin letters, digits and "
                                        "ASCII punctuation, 1 to {1} of them",
                                        settings::kAddressBytes));
      return;
    }
    settings_.webAddressLine = HebrewText(value);
    return;
  }
  // Must be made before the conversion, so that it sees the errors the conversion reports. A title
  // that failed is then left without a second error about its length.
  const ErrorWatch watch(diagnostics_);
  const std::string bytes = ToVisualCp862(value, place, Message("title"), diagnostics_);
  if (watch.Failed()) return;
  // The length is taken after the conversion: a Hebrew letter is two bytes in UTF-8 but one in
  // CP862, so the size of `value` would count it twice.
  if (bytes.empty() || bytes.size() > settings::kTitleBytes) {
    diagnostics_.Error(place, Message("the title is {1} characters on the screen; it may have 1 "
                                      "to {2}",
                                      bytes.size(), settings::kTitleBytes));
    return;
  }
  settings_.titleLine = HebrewText(bytes);
}

std::vector<SettingEntry> SettingEntries(const QuizSettings& settings, Language language) {
  const std::string none(NoneIn(language));
  // For rounds and minutes, where 0 is stored for no limit. The answer time has its own test,
  // HasAnswerTime.
  const auto numberOrNone = [&none](int value) {
    return value == 0 ? none : std::to_string(value);
  };
  const std::string longest = std::to_string(SecondsOfStep(settings::kLongestStepHundredths));
  std::vector<SettingEntry> entries;
  const auto add = [&](size_t rule, std::string value, const Message& explanation) {
    entries.push_back(
        {std::string(NameIn(rule, language)), std::move(value), explanation.In(language)});
  };
  // The step is written as whole seconds that lead back to it: step 11 is written as 16, and 16 is
  // read as step 11.
  add(0, settings.HasAnswerTime() ? std::to_string(SecondsOfStep(settings.stepHundredths)) : none,
      Message("seconds for an answer: {1} (the game's own) to {2}, or {3} for no time limit",
              kShortestSeconds, longest, none));
  add(1, numberOrNone(settings.rounds),
      Message("after this many rounds the richest player wins: 1 to {1}, or {2} for no limit",
              settings::kMostRounds, none));
  add(2, numberOrNone(settings.minutes),
      Message("after this many minutes, at the end of the turn, the richest player wins: 1 to "
              "{1}, or {2} for no limit",
              settings::kMostMinutes, none));
  // The title is stored in visual order and is turned back to reading order for the author. The
  // address below was stored as typed and needs no such step.
  add(3, ToReadingUtf8(settings.titleLine.str()),
      Message("the banner's first line, in Hebrew: at most {1} characters", settings::kTitleBytes));
  add(4, settings.webAddressLine.str(),
      Message("the banner's second line, a web address in Latin letters: at most {1} characters",
              settings::kAddressBytes));
  return entries;
}

Message SettingsStatement(const QuizSettings& settings, Language language) {
  std::string line;
  for (const SettingEntry& entry : SettingEntries(settings, language)) {
    // The separator goes before each entry but the first, giving "time: 16; rounds: 10" with none
    // at the end.
    if (!line.empty()) line += "; ";
    line += entry.name + ": " + entry.value;
  }
  return Message("the quiz's own settings: {1}", line);
}

std::string SettingLineExample(Language language) {
  // 1 is the position of the rounds setting in kNames.
  return std::string(NameIn(1, language)) + ": 10";
}

std::string SettingsSourceText(const QuizSettings& settings, Language language) {
  std::string text;
  for (const SettingEntry& entry : SettingEntries(settings, language)) {
    // The names and values are the ones QuizSettingsReader accepts in either language, so the text
    // can serve as a source again.
    text += "# " + entry.explanation + "\n" + entry.name + ": " + entry.value + "\n";
  }
  return text;
}

}  // namespace himur::content
