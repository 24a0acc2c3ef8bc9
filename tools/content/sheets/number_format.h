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

// True when the code's section for positive numbers shows a date without its year ("d/m",
// "d-mmm") or a time of hours and minutes alone ("h:mm"): what a spreadsheet makes of a
// fraction or a ratio typed into a cell ("3/4", "1:3").
bool ShowsShortDateOrTime(std::string_view code);

// The whole text `text` as a number ("3.5", "-1E-3"); none for anything else.
std::optional<double> NumberOfText(std::string_view text);

}  // namespace himur::content
