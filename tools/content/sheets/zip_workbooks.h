// ODS (OpenDocument) and XLSX (Office Open XML) workbooks: zip archives of XML parts, read
// through libzip and libexpat into the sheets with their names and the text every cell
// shows, and written with the level cells as numbers and the sheets right to left.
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

// The workbook written as a file of its kind; when it cannot be written, an error at `place`
// says why.
void WriteOds(const std::filesystem::path& path, const Workbook& workbook, const Place& place,
              Diagnostics& diagnostics);
void WriteXlsx(const std::filesystem::path& path, const Workbook& workbook, const Place& place,
               Diagnostics& diagnostics);

}  // namespace himur::content
