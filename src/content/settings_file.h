// settings.dat read whole: a count, then one record of two lines per setting, its name and
// its value, read by the content files' line rules and checked against each setting's limits.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "content/content_file.h"
#include "content/quiz_settings.h"

namespace himur {

inline constexpr const char* kSettingsName = "settings.dat";

enum class SettingKind : uint8_t { kNumber, kText };

// The settings as the file names them, with their kind and allowed values.
struct SettingRule {
  std::string_view name;
  SettingKind kind;
  int low;   // numbers: the allowed range low..high, and 0 where `zeroAllowed`
  int high;  // texts: the longest text in bytes
  bool zeroAllowed;
};

inline constexpr std::string_view kAnswerTimeSetting = "time";
inline constexpr std::string_view kRoundsSetting = "rounds";
inline constexpr std::string_view kMinutesSetting = "minutes";
inline constexpr std::string_view kTitleSetting = "title";
inline constexpr std::string_view kAddressSetting = "address";

inline constexpr SettingRule kSettingRules[] = {
    {kAnswerTimeSetting, SettingKind::kNumber, settings::kDefaultStepHundredths,
     settings::kLongestStepHundredths, true},
    {kRoundsSetting, SettingKind::kNumber, 1, settings::kMostRounds, true},
    {kMinutesSetting, SettingKind::kNumber, 1, settings::kMostMinutes, true},
    {kTitleSetting, SettingKind::kText, 1, static_cast<int>(settings::kTitleBytes), false},
    {kAddressSetting, SettingKind::kText, 1, static_cast<int>(settings::kAddressBytes), false},
};

// The rule of the setting called `name` (byte for byte), or null.
const SettingRule* FindSettingRule(std::string_view name);

class SettingsFile : public ContentFile {
 public:
  SettingsFile(std::string name, std::string bytes);

  // The settings the file gives, the others at the game's own values.
  const QuizSettings& Settings() const { return settings_; }
  // The first record that fails: an unknown or repeated name (code 106), a value that is
  // not a number (106) or not allowed (201), a text with a byte the line may not hold (106)
  // or longer than allowed (201).
  const std::optional<ContentError>& Failure() const { return failure_; }

 private:
  void ReadRecord(LineCursor& cursor, unsigned& seen);

  QuizSettings settings_;
  std::optional<ContentError> failure_;
};

}  // namespace himur
