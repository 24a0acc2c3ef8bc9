// ODS (OpenDocument) and XLSX (Office Open XML) workbooks: zip archives of XML parts, read
// through libzip and libexpat into the sheets with their names and the text every cell
// shows, within kSheetLimits, and made with the level cells as numbers and the sheets right
// to left.
#pragma once

#include <filesystem>
#include <string>

#include "messages/diagnostics.h"
#include "sheets/workbook.h"

namespace himur::content {

// The workbook; when the file is not one of its kind, an error names `file` and the
// workbook is empty.
Workbook ReadOds(const std::filesystem::path& path, const std::string& file,
                 Diagnostics& diagnostics);
Workbook ReadXlsx(const std::filesystem::path& path, const std::string& file,
                  Diagnostics& diagnostics);

// The workbook as the bytes of a file of its kind; when they cannot be made, an error at
// `place` says why and they are empty.
std::string OdsBytes(const Workbook& workbook, const Place& place, Diagnostics& diagnostics);
std::string XlsxBytes(const Workbook& workbook, const Place& place, Diagnostics& diagnostics);

}  // namespace himur::content
