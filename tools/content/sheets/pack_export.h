// A content pack written out as a quiz spreadsheet: one table of questions and one of
// remarks, laid out so that building the spreadsheet gives the pack's .dat files again.
#pragma once

#include "messages/diagnostics.h"
#include "rules/content_pack.h"
#include "sheets/workbook.h"

namespace himur::content {

// Where the questions go: all into one sheet "שאלות" with a column of subjects; each subject
// into a sheet of its own named by its title, without that column (where a title cannot name
// a sheet, its sheet is "נושא N" and keeps the column); or, in a file of one table (CSV, TSV),
// each subject into a table of its own with its own header row, an empty row between them.
enum class QuestionLayout { kOneSheet, kSheetPerSubject, kTablePerSubject };

// The question sheets and "הערות" (remarks). A text that would not build back to the same
// bytes is an error at its .dat line, and the workbook is then empty.
Workbook PackWorkbook(const ContentPack& pack, QuestionLayout layout, Diagnostics& diagnostics);

}  // namespace himur::content
