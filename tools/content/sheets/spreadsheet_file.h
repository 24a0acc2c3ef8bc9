// Spreadsheet files by their extension: CSV and TSV text, ODS and XLSX workbooks, read into
// and written from the tool's workbook model.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "messages/diagnostics.h"
#include "sheets/workbook.h"

namespace himur::content {

// The extensions the tool reads as spreadsheets, in any letter case: .csv, .tsv, .tab, .txt
// (the "Unicode text" of spreadsheet programs, tab-separated), .ods and .xlsx; and those
// `WriteSpreadsheet` writes, for messages that list them.
std::vector<std::string> ReadableSpreadsheetExtensions();
std::vector<std::string> WritableSpreadsheetExtensions();

bool IsSpreadsheetFile(const std::filesystem::path& path);
bool IsWritableSpreadsheet(const std::filesystem::path& path);
// True for the kinds that hold sheets (ODS, XLSX), false for those of one table (CSV, TSV).
bool HoldsSheets(const std::filesystem::path& path);

// The workbook; when it cannot be read as its kind, an error names the file and the workbook
// is empty.
Workbook ReadSpreadsheet(const std::filesystem::path& path, Diagnostics& diagnostics);

// Writes the workbook in the kind its extension names, replacing `path` only when the whole
// file is written; when it cannot be written, an error at the file says why. CSV and TSV hold
// one table: the sheets follow each other, an empty row between them; they start with the
// UTF-8 byte-order mark, by which Excel knows them as UTF-8.
void WriteSpreadsheet(const std::filesystem::path& path, const Workbook& workbook,
                      Diagnostics& diagnostics);

}  // namespace himur::content
