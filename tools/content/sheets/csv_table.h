// CSV and TSV as spreadsheet programs write them: RFC 4180 quoting, records ended by CR LF,
// LF or CR, and the separator of a .csv file (',' or ';') taken from its first record.
#pragma once

#include <string>
#include <string_view>

#include "messages/diagnostics.h"
#include "sheets/workbook.h"

namespace himur::content {

// The one sheet of a table in UTF-8 text; `separator` 0 finds ',' or ';' (or a tab) from the
// first record. A quoted cell that is never closed is an error at the row it opens.
Sheet ParseCsv(std::string_view utf8, char separator, const std::string& file,
               Diagnostics& diagnostics);

// The sheet as UTF-8 CSV text with CR LF record ends, quoting only cells that need it.
std::string FormatCsv(const Sheet& sheet, char separator);

}  // namespace himur::content
