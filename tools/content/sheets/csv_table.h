// CSV and TSV as spreadsheet programs write them: RFC 4180 quoting, records ended by CR LF,
// LF or CR, and the separator of a .csv file (',' or ';') taken from its first record. A cell
// that a spreadsheet program would take for a formula is written with a leading apostrophe,
// the mark for text, and read back without it.
#pragma once

#include <string>
#include <string_view>

#include "messages/diagnostics.h"
#include "sheets/workbook.h"

namespace himur::content {

// The one sheet of a table in UTF-8 text, within kSheetLimits (none once a limit is broken);
// `separator` 0 finds ',' or ';' (or a tab) from the first record. A quoted cell that is
// never closed is an error at the row it opens, and the rows before it are kept.
Workbook ParseCsv(std::string_view utf8, char separator, const std::string& file,
                  Diagnostics& diagnostics);

// The sheet as UTF-8 CSV text with CR LF record ends, quoting only cells that need it.
std::string FormatCsv(const Sheet& sheet, char separator);

// True for a text that a spreadsheet program evaluates when it opens a CSV file: one that
// starts with "=", "+" or "@", or with "-" not followed by a number ("-5" is a number).
bool ReadsAsFormula(std::string_view text);

}  // namespace himur::content
