// A content pack written out as a quiz spreadsheet: one table of questions and one of
// remarks, laid out so that building the spreadsheet gives the pack's .dat files again.
#pragma once

#include "messages/diagnostics.h"
#include "rules/content_pack.h"
#include "sheets/workbook.h"

namespace himur::content {

// The sheets "שאלות" (questions) and "הערות" (remarks). A text that would not build back to
// the same bytes is an error at its .dat line, and the workbook is then empty.
Workbook PackWorkbook(const ContentPack& pack, Diagnostics& diagnostics);

}  // namespace himur::content
