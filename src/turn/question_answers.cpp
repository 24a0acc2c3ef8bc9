// Drawing wrong answers until they differ from the rows above, after checking that some
// record can: content with which the draw could never end stops the program instead.
#include "turn/question_answers.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "content/content_files.h"

namespace himur {
namespace {

// Looks at rows 1 to below - 1 only, so whatever row `below` holds before it is filled never
// counts as a repeat; for row 2 that leaves just the right answer.
bool SameAnswerAsAny(std::string_view answer, const Slots<HebrewText>& answers, int below) {
  for (int i = 1; i < below; ++i) {
    if (answers[i].view() == answer) return true;
  }
  return false;
}

}  // namespace

std::array<int, 3> DrawWrongAnswers(const QuestionFile& file, Slots<HebrewText>& answers,
                                    const RecordDraw& draw) {
  // With `own` empty no row finds an own answer left, so the empty ownDraw, which would throw if
  // called, is never reached.
  return DrawWrongAnswers(file, answers, draw, {}, {});
}

std::array<int, 3> DrawWrongAnswers(const QuestionFile& file, Slots<HebrewText>& answers,
                                    const RecordDraw& draw,
                                    const std::vector<std::string_view>& own,
                                    const OwnAnswerDraw& ownDraw) {
  const auto& records = file.WrongAnswers();
  std::array<int, 3> taken{};
  for (int j = 2; j <= 4; ++j) {
    // Asked again for each row, since the row just filled may have used up the last own answer.
    // With right answer A and own answers A and B, row 2 takes B, and rows 3 and 4 come from the
    // records.
    const bool ownLeft = std::any_of(own.begin(), own.end(), [&](std::string_view answer) {
      return !SameAnswerAsAny(answer, answers, j);
    });
    if (ownLeft) {
      std::string_view answer;
      do {
        answer = own[static_cast<size_t>(ownDraw(static_cast<int>(own.size())))];
      } while (SameAnswerAsAny(answer, answers, j));
      answers[j] = HebrewText(answer);
      continue;  // taken stays 0: no record
    }
    // The draw below repeats until an answer differs, so at least one such record must exist
    // before it starts.
    const bool canEnd = std::any_of(records.begin(), records.end(), [&](const auto& r) {
      return !SameAnswerAsAny(file.Text(r.answer), answers, j);
    });
    if (!canEnd) {
      ContentFiles::StopForHopelessDraw(file, "fewer than four different answers");
    }
    int r = 0;
    std::string_view answer;
    do {
      r = draw();
      // draw() counts from 1 and the vector from 0, unlike ownDraw, whose result is an index
      // already.
      answer = file.Text(records[static_cast<size_t>(r - 1)].answer);
    } while (SameAnswerAsAny(answer, answers, j));
    answers[j] = HebrewText(answer);
    taken[static_cast<size_t>(j - 2)] = r;
  }
  return taken;
}

void PlaceRightAnswer(Slots<HebrewText>& answers, int16_t slot) {
  // A swap keeps the wrong answer of that row: with slot 3 it goes to row 1. Call this after the
  // draw, which takes row 1 as the right answer and overwrites rows 2 to 4.
  if (slot > 1) std::swap(answers[1], answers[slot]);
}

}  // namespace himur
