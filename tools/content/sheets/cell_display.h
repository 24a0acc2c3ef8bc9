// A spreadsheet cell's value as the spreadsheet shows it, for the readers of ODS and XLSX: a
// number through its number format, with a warning at the cell where the display cannot be
// worked out, and one where a typed fraction or ratio was turned into a date or a time.
#pragma once

#include <string>
#include <string_view>

#include "messages/message.h"
#include "sheets/workbook_builder.h"
#include "sheets/workbook_dates.h"

namespace himur::content {

// Adds `value` at `column` of the current row as the format `code` shows it; `raw`, the value
// as the file writes it, with a warning, when it cannot be shown so.
void AddShownNumber(WorkbookBuilder& workbook, int64_t column, double value, const std::string& raw,
                    std::string_view code, const WorkbookDates& dates);

// The warning for a cell that shows `shown`, what a spreadsheet made of a typed fraction or
// ratio.
Message TypedRatioWarning(std::string_view shown);

// A warning at `column` when `value`, shown by `code` as `shown`, is what a spreadsheet makes
// of "3/4" or "1:3" typed into a cell: a date without its year, hours and minutes alone, a
// whole day in a year the file was created or saved in ("04/03/27"), or whole minutes within
// one day shown with their seconds ("01:03:00 AM").
void WarnOfTypedRatio(WorkbookBuilder& workbook, int64_t column, std::string_view code,
                      double value, const WorkbookDates& dates, std::string_view shown);

// True for the texts a formula's error shows as ("#DIV/0!", "#N/A", "Err:502").
bool IsErrorText(std::string_view text);

// Adds a formula's error value ("#DIV/0!") as it shows, with a warning.
void AddErrorValue(WorkbookBuilder& workbook, int64_t column, const std::string& shown);

}  // namespace himur::content
