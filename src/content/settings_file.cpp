// Reading settings.dat's records and checking every value against its setting's limits.
#include "content/settings_file.h"

#include <utility>

namespace himur {

namespace {

std::string AllowedValues(const SettingRule& rule) {
  if (rule.kind == SettingKind::kText) {
    return "a text of 1 to " + std::to_string(rule.high) + " bytes";
  }
  std::string words = std::to_string(rule.low) + ".." + std::to_string(rule.high);
  if (rule.zeroAllowed) {
    words += rule.name == kAnswerTimeSetting ? ", or 0 for no answer time" : ", or 0 for no limit";
  }
  return words;
}

std::string KnownNames() {
  std::string names;
  for (const SettingRule& rule : kSettingRules) {
    if (!names.empty()) names += ", ";
    names += rule.name;
  }
  return names;
}

bool IsAllowedByte(const SettingRule& rule, uint8_t byte) {
  return rule.name == kTitleSetting ? settings::IsTitleByte(byte) : settings::IsAddressByte(byte);
}

void StoreNumber(QuizSettings& quiz, std::string_view name, int value) {
  if (name == kAnswerTimeSetting) quiz.stepHundredths = value;
  if (name == kRoundsSetting) quiz.rounds = value;
  if (name == kMinutesSetting) quiz.minutes = value;
}

void StoreText(QuizSettings& quiz, std::string_view name, std::string_view text) {
  if (name == kTitleSetting) quiz.titleLine = HebrewText(text);
  if (name == kAddressSetting) quiz.webAddressLine = HebrewText(text);
}

}  // namespace

const SettingRule* FindSettingRule(std::string_view name) {
  for (const SettingRule& rule : kSettingRules) {
    if (rule.name == name) return &rule;
  }
  return nullptr;
}

SettingsFile::SettingsFile(std::string name, std::string bytes)
    : ContentFile(std::move(name), std::move(bytes)) {
  if (CountError()) return;
  if (Count() < 0) {
    failure_ = ContentError{201, ErrorPlace::kSetting, Name(), CountLine(),
                            "the count " + std::to_string(Count()) + " is negative"};
    return;
  }
  LineCursor cursor(Bytes(), FirstPassStart());
  unsigned seen = 0;  // one bit for each rule already given
  for (int r = 1; r <= Count() && !failure_; ++r) ReadRecord(cursor, seen);
}

void SettingsFile::ReadRecord(LineCursor& cursor, unsigned& seen) {
  const TextSpan nameSpan = cursor.ReadText();
  const std::string_view name = Text(nameSpan);
  const SettingRule* rule = FindSettingRule(name);
  if (rule == nullptr) {
    failure_ = ContentError{
        106, ErrorPlace::kSetting, Name(), nameSpan.line,
        "\"" + std::string(name) + "\" is no setting; the settings are " + KnownNames()};
    return;
  }
  const unsigned bit = 1u << (rule - kSettingRules);
  if ((seen & bit) != 0) {
    failure_ = ContentError{106, ErrorPlace::kSetting, Name(), nameSpan.line,
                            "the setting " + std::string(name) + " is given twice"};
    return;
  }
  seen |= bit;
  const std::string allowed = " (allowed: " + AllowedValues(*rule) + ")";

  if (rule->kind == SettingKind::kNumber) {
    const LineCursor::Number number = cursor.ReadNumber();
    const std::string_view token = Bytes().substr(number.read.tokenOffset, number.read.tokenLength);
    if (number.read.problem != content::NumberProblem::kNone) {
      ContentError error = NumberLineError(Name(), number.line, token, number.read.problem);
      error.problem += allowed;
      failure_ = std::move(error);
      return;
    }
    const int value = number.read.value;
    const bool allowedValue =
        (value >= rule->low && value <= rule->high) || (rule->zeroAllowed && value == 0);
    if (!allowedValue) {
      failure_ = ContentError{
          201, ErrorPlace::kSetting, Name(), number.line,
          "the " + std::string(name) + " " + std::to_string(value) + " is not allowed" + allowed};
      return;
    }
    StoreNumber(settings_, name, value);
    return;
  }

  const TextSpan valueSpan = cursor.ReadText();
  const std::string_view text = Text(valueSpan);
  for (const char byte : text) {
    if (!IsAllowedByte(*rule, static_cast<uint8_t>(byte))) {
      failure_ = ContentError{
          106, ErrorPlace::kSetting, Name(), valueSpan.line,
          "the " + std::string(name) + " holds a byte it may not hold" +
              (rule->name == kTitleSetting ? " (Hebrew letters, digits, punctuation and spaces)"
                                           : " (printable ASCII)")};
      return;
    }
  }
  if (text.empty() || text.size() > static_cast<size_t>(rule->high)) {
    failure_ = ContentError{201, ErrorPlace::kSetting, Name(), valueSpan.line,
                            "the " + std::string(name) + " is " + std::to_string(text.size()) +
                                " bytes long" + allowed};
    return;
  }
  StoreText(settings_, name, text);
}

}  // namespace himur
