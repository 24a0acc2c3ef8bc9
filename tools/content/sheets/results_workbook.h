// A game's results as a spreadsheet in the teacher's language: the turns one a row (turn,
// player, topic, odds, stake, question, the answer given, the result, the balance after it),
// and each question asked with how many times it was asked and answered right.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/turn_record.h"
#include "messages/language.h"
#include "sheets/workbook.h"

namespace himur::content {

// Every text in reading order, as the screen showed it.
Workbook ResultsWorkbook(const std::vector<TurnRecord>& turns, Language language);

// The turns as the page hands them over: nine CR LF lines a turn (its number, the player, the
// topic, the odds, the stake, the question, the answer given, the outcome as 0 right, 1 wrong
// or 2 time out, the balance after it), texts in the game's CP862 bytes; a turn cut short or
// with a number that does not read is left out.
std::vector<TurnRecord> ReadTurnLines(std::string_view lines);
std::string TurnLines(const std::vector<TurnRecord>& turns);

}  // namespace himur::content
