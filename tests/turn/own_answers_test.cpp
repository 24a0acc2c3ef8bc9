// A question's own wrong answers from wrong.dat on the question screen: rows 2 to 4 drawn
// from them while one differs from the rows above, the rest from the file's answers; and a
// malformed wrong.dat stopping the program with its report.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_fixture.h"
#include "platform/program_stop.h"
#include "screen_check.h"

namespace himur::testing {
namespace {

// Each scenario starts from the same scripted path to one known question, so the only thing that
// varies between cases is wrong.dat and the draws for rows 2 to 4.
class OwnAnswersTest : public GameTest {
 protected:
  OwnAnswersTest() {
    platform.InitGraph();
    game->state.currentPlayer = 1;
    game->state.playerCount = 2;
    // The four titles all differ, so no subject draw is repeated. Subject C's r.dat is not written
    // here, so a test must not choose row 3.
    WriteContentFile("subject.dat",
                     Lines({"4", "q.dat", "A", "q.dat", "B", "r.dat", "C", "q.dat", "D"}));
    // Five records of level, question and answer. Question 1 has level 1, matching the odds drawn
    // for row 1, so a single draw settles on it. The five answers differ, and a draw from them
    // shows up as range 5.
    WriteContentFile("q.dat", Lines({"5", "1", "Q1", "a1", "2", "Q2", "a2", "3", "Q3", "a3", "1",
                                     "Q4", "a4", "2", "Q5", "a5"}));
  }

  // The offer A, B, C, D at odds 1:1, subject A chosen, question 1 (Q1, a1) drawn: then
  // `wrongDraws` for rows 2 to 4 and correctSlot 1.
  void PlayToQuestionOne(const std::vector<uint16_t>& wrongDraws) {
    // The platform keeps its record of draws from case to case, so the start of this play must be
    // noted before anything is drawn.
    firstDraw_ = platform.Draws().size();
    // Nine draws, counted from 0: four subjects, four odds (0 gives level 1) and the question
    // record. WrongAnswerRanges skips this same number, so the two must change together.
    platform.PushDraws({0, 1, 2, 3, 0, 0, 0, 0, 0});
    for (const uint16_t draw : wrongDraws) platform.PushDraws({draw});
    platform.PushDraws({0});
    platform.PushKeys("1");
    game->ChooseSubjectAndQuestion();
  }

  // The ranges of the draws after the question's.
  std::vector<uint16_t> WrongAnswerRanges() const {
    std::vector<uint16_t> ranges;
    const auto& draws = platform.Draws();
    // The last draw is left out because it picks correctSlot, not a wrong answer.
    for (size_t i = firstDraw_ + 9; i + 1 < draws.size(); ++i) ranges.push_back(draws[i].n);
    return ranges;
  }

 private:
  size_t firstDraw_ = 0;
};

// wrong.dat records of three lines each: file, question number, answer.
std::string OwnAnswers(const std::vector<std::vector<std::string>>& records) {
  // The count always matches the records given, so malformed files have to be written out by hand.
  std::string bytes = std::to_string(records.size()) + "\r\n";
  for (const auto& record : records) {
    for (const auto& line : record) bytes += line + "\r\n";
  }
  return bytes;
}

// Draws count from 0 and pair up with ranges one to one. With three own answers x, y, z, draws 2,
// 2, 0, 1 take z, reject z as a repeat, then take x and y. The range stays 3 throughout, since
// answers already shown are not removed from the draw.
struct DrawCase {
  const char* name;
  std::vector<std::vector<std::string>> ownAnswers;  // empty: no wrong.dat at all
  std::vector<uint16_t> draws;
  std::vector<uint16_t> ranges;
  const char* answers;
};

TEST_F(OwnAnswersTest, RowsTwoToFourComeFromTheQuestionsOwnAnswersWhileOneIsLeft) {
  const DrawCase cases[] = {
      {"no wrong.dat: the file's answers, as always", {}, {1, 2, 3}, {5, 5, 5}, "a1|a2|a3|a4"},
      {"three own answers, one drawn again when it repeats a row above",
       {{"q.dat", "1", "x"}, {"q.dat", "1", "y"}, {"q.dat", "1", "z"}},
       {2, 2, 0, 1},
       {3, 3, 3, 3},
       "a1|z|x|y"},
      {"five own answers: three of them",
       {{"q.dat", "1", "v"},
        {"q.dat", "1", "w"},
        {"q.dat", "1", "x"},
        {"q.dat", "1", "y"},
        {"q.dat", "1", "z"}},
       {4, 4, 0, 3},
       {5, 5, 5, 5},
       "a1|z|v|y"},
      {"two own answers: row 4 from the file",
       {{"q.dat", "1", "x"}, {"q.dat", "1", "y"}},
       {1, 1, 0, 0, 2},
       {2, 2, 2, 5, 5},
       "a1|y|x|a3"},
      {"own answers of another question and of another file are not this one's",
       {{"q.dat", "2", "x"}, {"r.dat", "1", "y"}, {"q.dat", "4", "z"}},
       {1, 2, 3},
       {5, 5, 5},
       "a1|a2|a3|a4"},
      {"an own answer equal to the right one is never shown",
       {{"q.dat", "1", "a1"}, {"q.dat", "1", "x"}, {"q.dat", "1", "y"}},
       {0, 1, 1, 2, 3},
       {3, 3, 3, 3, 5},
       "a1|x|y|a4"},
      {"an own answer written twice is shown once",
       {{"q.dat", "1", "x"}, {"q.dat", "1", "x"}, {"q.dat", "1", "y"}},
       {0, 1, 2, 1},
       {3, 3, 3, 5},
       "a1|x|y|a2"},
      {"a pool answer equal to an own answer shown is drawn again",
       {{"q.dat", "1", "a2"}},
       {0, 1, 2, 3},
       {1, 5, 5, 5},
       "a1|a2|a3|a4"},
  };
  for (const DrawCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, a case with no own answers would still read the file left by the case before
    // it.
    std::filesystem::remove(folder / "wrong.dat");
    if (!c.ownAnswers.empty()) WriteContentFile("wrong.dat", OwnAnswers(c.ownAnswers));
    PlayToQuestionOne(c.draws);
    EXPECT_EQ(AnswerRows(game->state.answers), c.answers);
    // Comparing whole lists also checks how many draws were made and where they switch from own
    // answers to the file's five.
    EXPECT_EQ(WrongAnswerRanges(), c.ranges);
    EXPECT_EQ(game->state.correctSlot, 1);
    const std::string lastRow = game->state.answers[4].str();
    EXPECT_TRUE(RightAlignedTextAt(platform.Screen(), 516, 140, HebrewText(lastRow + " .4")));
  }
}

struct StopCase {
  const char* name;
  std::string bytes;
  int status;
  const char* words;  // the start of the plain-words line
};

TEST_F(OwnAnswersTest, AMalformedWrongDatStopsWithItsReport) {
  const StopCase cases[] = {
      {"count not a number", Lines({"x", "q.dat", "1", "a"}), 106, "wrong.dat, line 1: \"x\""},
      {"question number not a number", Lines({"1", "q.dat", "one", "a"}), 106,
       "wrong.dat, line 3: \"one\""},
      {"question number out of range", Lines({"1", "q.dat", "40000", "a"}), 201,
       "wrong.dat, line 3: 40000"},
      {"negative count", Lines({"-1", "q.dat", "1", "a"}), 201, "wrong.dat, line 1:"},
      {"count beyond the records", Lines({"2", "q.dat", "1", "a"}), 150,
       "wrong.dat: record 2 of 2 lies past the end"},
      {"question number 0", Lines({"1", "q.dat", "0", "a"}), 150, "wrong.dat, line 2: record 1"},
      {"no file name", Lines({"1", "", "1", "a"}), 150, "wrong.dat, line 2: record 1"},
  };
  for (const StopCase& c : cases) {
    SCOPED_TRACE(c.name);
    WriteContentFile("wrong.dat", c.bytes);
    // Declared outside the try so the report can be checked after the catch.
    ProgramStop stop;
    try {
      platform.PushDraws({0, 1, 2, 3, 0, 0, 0, 0, 0});  // question 1 drawn, then wrong.dat read
      platform.PushKeys("1");
      game->ChooseSubjectAndQuestion();
      // Records the failure without leaving the test, so the remaining cases still run.
      ADD_FAILURE() << "the question was drawn";
    } catch (const ProgramStop& caught) {
      stop = caught;
    }
    EXPECT_EQ(stop.status, c.status);
    EXPECT_TRUE(stop.standardError.starts_with(c.words)) << stop.standardError;
    EXPECT_TRUE(stop.standardOutput.starts_with("Runtime error ")) << stop.standardOutput;
  }
}

}  // namespace
}  // namespace himur::testing
