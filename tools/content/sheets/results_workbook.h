// A game's results as a spreadsheet in the teacher's language: the turns one a row (turn,
// player, topic, odds, stake, question, the answer given, the result, the balance after it),
// and each question asked with how many times it was asked and answered right.
#pragma once

#include <vector>

#include "game/turn_record.h"
#include "messages/language.h"
#include "sheets/workbook.h"

namespace himur::content {

// Every text in reading order, as the screen showed it.
Workbook ResultsWorkbook(const std::vector<TurnRecord>& turns, Language language);

}  // namespace himur::content
