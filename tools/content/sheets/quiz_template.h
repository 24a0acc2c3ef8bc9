// The quiz spreadsheet a teacher starts from: a sheet "הסבר" that tells in Hebrew what each
// column means and how the game draws wrong answers (a build passes over it; a file of one
// table, CSV or TSV, goes without it), the header row of the questions with two columns of
// extra wrong answers, and a sheet for remarks, each table with one example row.
#pragma once

#include "sheets/workbook.h"

namespace himur::content {

Workbook QuizTemplate(bool withExplanation);

}  // namespace himur::content
