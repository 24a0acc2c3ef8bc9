// The number formats applied to the cells the readers meet, and the warnings for the cells
// whose display differs from what was probably typed.
#include "sheets/cell_display.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "messages/message.h"
#include "sheets/number_format.h"
#include "sheets/sheet_limits.h"

namespace himur::content {
namespace {

// Spaces at either end of a shown number only align it in its column.
std::string Trimmed(std::string text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// What a formula whose result is an error shows.
constexpr std::array<std::string_view, 7> kErrorTexts = {"#DIV/0!", "#N/A",  "#NAME?", "#NULL!",
                                                         "#NUM!",   "#REF!", "#VALUE!"};

// A whole day in one of the years the file was created or saved in: a spreadsheet that adds
// the year of typing to "3/4".
bool IsDayOfSavedYear(double value, const WorkbookDates& dates) {
  if (value != std::floor(value)) return false;
  const auto date = DateTimeOfSerial(value, dates.system, 0);
  return date && dates.savedYears.contains(date->year);
}

// Whole minutes within one day: a spreadsheet that adds seconds to "1:3".
bool IsWholeMinutesOfOneDay(double value, const WorkbookDates& dates) {
  if (value < 0 || value >= 1) return false;
  const auto time = DateTimeOfSerial(value, dates.system, 3);
  return time && time->seconds == 0 && time->fraction == 0 && time->totalSeconds < 24 * 3600;
}

bool LooksTypedAsRatio(DateShape shape, double value, const WorkbookDates& dates) {
  switch (shape) {
    case DateShape::kShortDate:
    case DateShape::kShortTime:
      return true;
    case DateShape::kFullDate:
      return IsDayOfSavedYear(value, dates);
    case DateShape::kTimeWithSeconds:
      return IsWholeMinutesOfOneDay(value, dates);
    case DateShape::kNone:
      return false;
  }
  return false;
}

}  // namespace

bool IsErrorText(std::string_view text) {
  return text.starts_with("Err:") ||
         std::find(kErrorTexts.begin(), kErrorTexts.end(), text) != kErrorTexts.end();
}

void AddShownNumber(WorkbookBuilder& workbook, int64_t column, double value, const std::string& raw,
                    std::string_view code, const WorkbookDates& dates) {
  const auto shown = code.size() > kSheetLimits.formatCodeBytes
                         ? std::nullopt
                         : FormatNumber(code, value, dates.system);
  if (!shown) {
    const std::string codeShown =
        code.size() > 40 ? std::string(code.substr(0, 40)) + "..." : std::string(code);
    workbook.Warn(column, Message("the tool cannot work out how the spreadsheet shows this cell, "
                                  "whose number format is \"{1}\"; the cell is read as its value, "
                                  "{2}",
                                  codeShown, raw));
    return workbook.AddCell(column, raw, true);
  }
  const std::string text = Trimmed(*shown);
  WarnOfTypedRatio(workbook, column, code, value, dates, text);
  workbook.AddCell(column, text, true);
}

void WarnOfTypedRatio(WorkbookBuilder& workbook, int64_t column, std::string_view code,
                      double value, const WorkbookDates& dates, std::string_view shown) {
  if (!LooksTypedAsRatio(DateShapeOf(code), value, dates)) return;
  workbook.Warn(column, TypedRatioWarning(shown));
}

Message TypedRatioWarning(std::string_view shown) {
  return Message(
      "the spreadsheet turned what was probably typed as a fraction or a ratio into a "
      "date or a time: the cell shows \"{1}\"; format the column as text and type it "
      "again",
      shown);
}

void AddErrorValue(WorkbookBuilder& workbook, int64_t column, const std::string& shown) {
  if (shown.empty()) return;
  workbook.Warn(column, Message("the formula in this cell gives the error {1}, and the cell is "
                                "read as that",
                                shown));
  workbook.AddCell(column, shown);
}

}  // namespace himur::content
