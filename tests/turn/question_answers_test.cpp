// The wrong-answer rule with draws of one's own: a draw whose answer is already in a row above
// is drawn again, and the records taken are those whose answers stand in rows 2..4.
#include "turn/question_answers.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "platform/program_stop.h"

namespace himur::testing {
namespace {

// Five records: the answers a1, a2, a2, a3, a4 (records 2 and 3 share theirs).
QuestionFile FiveRecords() {
  return QuestionFile("q.dat",
                      "5\r\n1\r\nQ1\r\na1\r\n1\r\nQ2\r\na2\r\n2\r\nQ3\r\na2\r\n"
                      "3\r\nQ4\r\na3\r\n1\r\nQ5\r\na4\r\n");
}

struct DrawCase {
  const char* name;
  std::vector<int> draws;
  std::array<int, 3> taken;
  const char* rows;  // rows 1..4 after the draw
};

TEST(QuestionAnswersTest, DrawsAgainWhileAnAnswerIsAlreadyShown) {
  const DrawCase cases[] = {
      {"three new answers at once", {2, 4, 5}, {2, 4, 5}, "a1|a2|a3|a4"},
      {"the right answer's own record drawn again", {1, 4, 1, 2, 5}, {4, 2, 5}, "a1|a3|a2|a4"},
      {"a record with an answer shown already", {3, 2, 4, 5}, {3, 4, 5}, "a1|a2|a3|a4"},
  };
  const QuestionFile file = FiveRecords();
  for (const DrawCase& c : cases) {
    SCOPED_TRACE(c.name);
    Slots<HebrewText> answers;
    answers[1] = HebrewText("a1");
    size_t next = 0;
    const std::array<int, 3> taken =
        DrawWrongAnswers(file, answers, [&] { return c.draws.at(next++); });
    EXPECT_EQ(taken, c.taken);
    EXPECT_EQ(next, c.draws.size());
    EXPECT_EQ(AnswerRows(answers), c.rows);
  }
}

TEST(QuestionAnswersTest, TooFewDifferentAnswersStopTheDrawInsteadOfHanging) {
  const QuestionFile file("q.dat",
                          "4\r\n1\r\nQ1\r\na1\r\n1\r\nQ2\r\na2\r\n1\r\nQ3\r\na2\r\n"
                          "1\r\nQ4\r\na3\r\n");
  Slots<HebrewText> answers;
  answers[1] = HebrewText("a1");
  int draws = 0;
  try {
    DrawWrongAnswers(file, answers, [&] { return ++draws % 4 + 1; });
    FAIL() << "the draw ended";
  } catch (const ProgramStop& stop) {
    EXPECT_EQ(stop.status, 150);
    EXPECT_NE(stop.standardError.find("fewer than four different answers"), std::string::npos)
        << stop.standardError;
  }
  EXPECT_EQ(answers[4].str(), "");
}

}  // namespace
}  // namespace himur::testing
