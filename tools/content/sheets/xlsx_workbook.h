// XLSX (Office Open XML) workbooks: the sheets with their names and the text every cell
// shows, read through libzip and libexpat, and written with the level cells as numbers.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "messages/diagnostics.h"
#include "sheets/workbook.h"

namespace himur::content {

// Nullopt, with an error naming `file`, when it is not a readable XLSX workbook.
std::optional<Workbook> ReadXlsx(const std::filesystem::path& path, const std::string& file,
                                 Diagnostics& diagnostics);

// The workbook as the members of an XLSX file, sheets written right to left.
std::string WriteXlsx(const std::filesystem::path& path, const Workbook& workbook);

}  // namespace himur::content
