// Spreadsheet files by their extension: CSV and TSV text, ODS and XLSX workbooks, read into
// and written from the tool's workbook model.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "messages/diagnostics.h"
#include "sheets/workbook.h"

namespace himur::content {

// True for the extensions the tool reads as spreadsheets: .csv, .tsv, .tab, .txt (the
// "Unicode text" of spreadsheet programs, tab-separated), .ods and .xlsx, in any letter case.
bool IsSpreadsheetFile(const std::filesystem::path& path);

// True for the extensions `WriteSpreadsheet` writes: .csv, .tsv, .ods, .xlsx.
bool IsWritableSpreadsheet(const std::filesystem::path& path);

// Nullopt (with an error naming the file) when it cannot be read as its kind.
std::optional<Workbook> ReadSpreadsheet(const std::filesystem::path& path,
                                        Diagnostics& diagnostics);

// Writes the workbook in the kind its extension names, replacing `path` only when the whole
// file is written; an empty result, or the reason it failed. CSV and TSV hold one table: the
// sheets follow each other, an empty row between them.
std::string WriteSpreadsheet(const std::filesystem::path& path, const Workbook& workbook);

}  // namespace himur::content
