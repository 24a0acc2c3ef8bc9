// The quiz spreadsheet a teacher starts from, in Hebrew or in English: a sheet ("הסבר",
// "Help") that tells what each column means, how the game draws wrong answers and how the page
// makes the game's files of it (a build passes over it; a file of one table, CSV or TSV, goes
// without it), the header row of the questions with two columns of extra wrong answers, and a
// sheet for remarks, each table with one example row.
#pragma once

#include "messages/language.h"
#include "sheets/workbook.h"

namespace himur::content {

Workbook QuizTemplate(bool withExplanation, Language language = Language::kHebrew);

}  // namespace himur::content
