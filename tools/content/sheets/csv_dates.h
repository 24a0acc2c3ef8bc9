// The dates a CSV or TSV file holds as text where a fraction was probably typed: the program
// that saved it wrote "3/4/2027" or "3/4/27" for a 3/4 it had taken for a date of that year.
#pragma once

#include <string>

#include "messages/diagnostics.h"
#include "sheets/workbook.h"

namespace himur::content {

// Warns, as the readers of ODS and XLSX do, at each cell of `sheet` (the one table of `file`)
// that reads as a day and a month (either order) of `year` or of the year after, its year
// written with four digits or two. A file carries no date of its own, so `year` is that of its
// last change: one file always gives the same messages.
void WarnOfTableDates(const Sheet& sheet, const std::string& file, int year,
                      Diagnostics& diagnostics);

}  // namespace himur::content
