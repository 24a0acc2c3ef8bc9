// ODS (OpenDocument spreadsheet) files: the tables with their names and the text every cell
// shows, read through libzip and libexpat, and written with the level cells as numbers.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "messages/diagnostics.h"
#include "sheets/workbook.h"

namespace himur::content {

// Nullopt, with an error naming `file`, when it is not a readable ODS file.
std::optional<Workbook> ReadOds(const std::filesystem::path& path, const std::string& file,
                                Diagnostics& diagnostics);

// The workbook as an ODS file, tables written right to left.
std::string WriteOds(const std::filesystem::path& path, const Workbook& workbook);

}  // namespace himur::content
