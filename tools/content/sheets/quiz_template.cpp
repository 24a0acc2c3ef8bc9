// The template's sheets, named and headed as the export writes them, with no rows below the
// headers.
#include "sheets/quiz_template.h"

#include <string>

#include "sheets/sheet_columns.h"

namespace himur::content {
namespace {

SheetRow HeaderRow(std::initializer_list<SheetColumn> columns) {
  SheetRow row{1, {}};
  for (const SheetColumn column : columns) {
    row.cells.push_back({static_cast<int>(row.cells.size()) + 1, std::string(ColumnTitle(column))});
  }
  return row;
}

}  // namespace

Workbook QuizTemplate() {
  using enum SheetColumn;
  return Workbook{{
      {std::string(kQuestionSheetName),
       {HeaderRow({kSubject, kLevel, kQuestion, kAnswer, kWrongAnswer, kWrongAnswer})}},
      {std::string(kRemarkSheetName), {HeaderRow({kTrue, kFalse, kTime})}},
  }};
}

}  // namespace himur::content
