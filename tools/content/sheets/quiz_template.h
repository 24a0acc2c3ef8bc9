// The empty quiz spreadsheet a teacher starts from: the header row of the questions, with
// two columns of extra wrong answers, and a sheet for remarks.
#pragma once

#include "sheets/workbook.h"

namespace himur::content {

Workbook QuizTemplate();

}  // namespace himur::content
