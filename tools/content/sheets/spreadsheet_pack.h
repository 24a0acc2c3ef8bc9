// A quiz spreadsheet read into a content pack: tables of questions (subject, level, question,
// answer, wrong answers) and of remarks, each found by its header row.
#pragma once

#include <filesystem>

#include "messages/diagnostics.h"
#include "rules/content_pack.h"
#include "sheets/workbook.h"

namespace himur::content {

// Every problem is reported at its sheet, row and column; remarks the sheet lacks are the
// sample pack's, with a note. `file` names the spreadsheet in messages.
ContentPack WorkbookPack(const Workbook& workbook, const std::string& file,
                         Diagnostics& diagnostics);

// The spreadsheet file read and turned into a pack.
ContentPack ReadSpreadsheetPack(const std::filesystem::path& path, Diagnostics& diagnostics);

}  // namespace himur::content
