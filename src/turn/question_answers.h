// The four answers of a question: the rule by which its three wrong answers are drawn, and
// the move of the right answer to its row. The game draws with its random source; the
// content tool's preview draws with a seeded source of its own through the same rule.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "content/question_file.h"
#include "game/game_state.h"

namespace himur {

// A record number 1..file.PickRange() of the wrong-answer pass, drawn uniformly.
using RecordDraw = std::function<int()>;
// A place 0..count-1 among a question's own wrong answers, drawn uniformly.
using OwnAnswerDraw = std::function<int(int count)>;

// Fills rows 2..4 of `answers` (row 1 holds the right answer): each a record drawn from the
// wrong-answer pass of `file`, drawn again while its answer equals one already in a row
// above. Returns the three records taken. A file with too few different answers for a draw
// to end stops the program with the content-limit report.
std::array<int, 3> DrawWrongAnswers(const QuestionFile& file, Slots<HebrewText>& answers,
                                    const RecordDraw& draw);

// The same with the question's own wrong answers (wrong.dat): each row from them while one
// of them differs from the rows above, a uniform pick drawn again while it repeats one; the
// rows left as above. Returns, for each row, the record taken, or 0 for an own answer.
std::array<int, 3> DrawWrongAnswers(const QuestionFile& file, Slots<HebrewText>& answers,
                                    const RecordDraw& draw,
                                    const std::vector<std::string_view>& own,
                                    const OwnAnswerDraw& ownDraw);

// Moves the right answer from row 1 to row `slot` (1..4), the answer there to row 1.
void PlaceRightAnswer(Slots<HebrewText>& answers, int16_t slot);

}  // namespace himur
