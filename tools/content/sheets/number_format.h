// A number as a spreadsheet shows it through the number format stored with its cell: the
// common codes of XLSX (and the codes the ODS reader writes for its data styles): General,
// 0, 0.00, #,##0, %, E+, dates and times, literals, @, up to four sections.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "sheets/spreadsheet_dates.h"

namespace himur::content {

// `value` as the format `code` shows it; none where the code holds what this reader does not
// know (a condition, a fraction, a calendar of its own) or the value is a date no calendar has.
std::optional<std::string> FormatNumber(std::string_view code, double value, DateSystem system);

// `value` in the General format: up to 15 significant digits, 1E+20 for the very large.
std::string GeneralNumber(double value);

// The shape of the date or time the code's section for positive numbers shows, as far as it
// tells what was typed into the cell: what a spreadsheet makes of a fraction or a ratio typed
// into a cell ("3/4", "1:3") has one of these shapes.
enum class DateShape {
  kNone,             // not a date or a time, or one of another shape
  kShortDate,        // a date without its year: "d/m", "d-mmm"
  kShortTime,        // hours and minutes alone: "h:mm", "hh:mm AM/PM"
  kFullDate,         // day, month and year, and no time: "dd/mm/yy"
  kTimeWithSeconds,  // hours, minutes and seconds, and no date: "hh:mm:ss AM/PM"
};
DateShape DateShapeOf(std::string_view code);

// The whole text `text` as a number ("3.5", "-1E-3"); none for anything else.
std::optional<double> NumberOfText(std::string_view text);

}  // namespace himur::content
