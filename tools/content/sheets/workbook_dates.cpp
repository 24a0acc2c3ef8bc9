// The years of a workbook's metadata timestamps, read from the start of each timestamp's
// text ("2026-04-03T...") and nothing else.
#include "sheets/workbook_dates.h"

#include <algorithm>
#include <array>
#include <optional>

namespace himur::content {
namespace {

// The local names of the elements that hold when the file was created or saved.
constexpr std::array<std::string_view, 4> kSavedDateElements = {"created", "modified",
                                                                "creation-date", "date"};

// Far more than a timestamp with its fraction of a second and its time zone.
constexpr size_t kTimestampBytes = 64;

bool IsSavedDateElement(std::string_view name) {
  return std::find(kSavedDateElements.begin(), kSavedDateElements.end(), name) !=
         kSavedDateElements.end();
}

// The digits of `text` as a number, or none when it is not all digits.
std::optional<int> DigitsOf(std::string_view text) {
  if (text.empty()) return std::nullopt;
  int number = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    number = number * 10 + (c - '0');
  }
  return number;
}

// Adds the year of "YYYY-MM-DD..." to `years`, with its neighbour on the first and last day.
void AddYearsOf(std::string_view timestamp, std::set<int>& years) {
  const size_t first = timestamp.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return;
  timestamp.remove_prefix(first);
  if (timestamp.size() < 10 || timestamp[4] != '-' || timestamp[7] != '-') return;
  const auto year = DigitsOf(timestamp.substr(0, 4));
  const auto month = DigitsOf(timestamp.substr(5, 2));
  const auto day = DigitsOf(timestamp.substr(8, 2));
  if (!year || !month || !day || *year < 1 || *month < 1 || *month > 12 || *day < 1 || *day > 31) {
    return;
  }
  years.insert(*year);
  if (*month == 12 && *day == 31) years.insert(*year + 1);
  if (*month == 1 && *day == 1) years.insert(*year - 1);
}

}  // namespace

void SavedYearsHandler::Start(std::string_view name, const XmlAttributes&) {
  inDate_ = IsSavedDateElement(name);
  text_.clear();
}

void SavedYearsHandler::End(std::string_view name) {
  if (inDate_ && IsSavedDateElement(name)) AddYearsOf(text_, years);
  inDate_ = false;
}

void SavedYearsHandler::Text(std::string_view text) {
  if (!inDate_) return;
  text_.append(text.substr(0, kTimestampBytes - std::min(kTimestampBytes, text_.size())));
}

}  // namespace himur::content
