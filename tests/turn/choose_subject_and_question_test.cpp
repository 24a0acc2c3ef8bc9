// The subject offer, the choice and the question: the order of random draws, different
// titles, the right answer's row, the question screen, Esc, and content that can never
// satisfy a draw.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "game_fixture.h"
#include "platform/program_stop.h"
#include "platform/scripted/key_script.h"
#include "screen_check.h"
#include "text/cp862.h"

namespace himur::testing {
namespace {

using namespace std::string_view_literals;

constexpr HebrewText kPrompt = Cp862(".אשונב רחב ,");
constexpr HebrewText kName = Cp862("ינד");

std::string SubjectFile(const std::vector<std::pair<std::string, std::string>>& subjects) {
  std::string bytes = std::to_string(subjects.size()) + "\r\n";
  for (const auto& [file, title] : subjects) bytes += file + "\r\n" + title + "\r\n";
  return bytes;
}

std::string QuestionFile(const std::vector<std::tuple<int, std::string, std::string>>& questions) {
  std::string bytes = std::to_string(questions.size()) + "\r\n";
  for (const auto& [level, question, answer] : questions) {
    bytes += std::to_string(level) + "\r\n" + question + "\r\n" + answer + "\r\n";
  }
  return bytes;
}

std::vector<uint16_t> DrawRanges(const ScriptedPlatform& platform) {
  std::vector<uint16_t> ranges;
  for (const RandomDraw& d : platform.Draws()) ranges.push_back(d.n);
  return ranges;
}

std::string Odds(const GameState& s) {
  std::string odds;
  for (int k = 1; k <= 4; ++k) odds += std::to_string(s.subjectOdds[k]);
  return odds;
}

// A letter followed by a number ("Q3"), built so that GCC 12 sees no overlapping copy in it.
std::string Numbered(char letter, int number) {
  std::string text(1, letter);
  text += std::to_string(number);
  return text;
}

class ChooseSubjectTest : public GameTest {
 protected:
  ChooseSubjectTest() {
    platform.InitGraph();
    game->state.playerNames[1] = kName;
    game->state.currentPlayer = 1;
    game->state.playerCount = 2;
  }

  // Four subjects A..D on one question file with a question of each level and extra answers.
  void WriteSimpleContent() {
    WriteContentFile("subject.dat",
                     SubjectFile({{"q.dat", "A"}, {"q.dat", "B"}, {"q.dat", "C"}, {"q.dat", "D"}}));
    WriteContentFile(
        "q.dat",
        QuestionFile(
            {{1, "Q1", "a1"}, {2, "Q2", "a2"}, {3, "Q3", "a3"}, {1, "Q4", "a4"}, {2, "Q5", "a5"}}));
  }

  ProgramStop StopOf() {
    try {
      game->ChooseSubjectAndQuestion();
    } catch (const ProgramStop& stop) {
      return stop;
    }
    ADD_FAILURE() << "the selection did not stop the program";
    return {};
  }
};

TEST_F(ChooseSubjectTest, DrawsComeInTheirOrderWithEveryRejectedDrawCounted) {
  WriteContentFile(
      "subject.dat",
      SubjectFile(
          {{"q.dat", "A"}, {"q.dat", "B"}, {"q.dat", "A"}, {"q.dat", "C"}, {"q.dat", "D"}}));
  WriteContentFile(
      "q.dat",
      QuestionFile(
          {{1, "Q1", "a1"}, {3, "Q2", "a2"}, {2, "Q3", "a1"}, {9, "Q4", "a4"}, {1, "Q5", "a5"}}));
  platform.PushDraws({0,           // subject 1: record 1, A
                      2, 1,        // subject 2: A again, then B
                      0, 1, 3,     // subject 3: A, B, then C
                      2, 4,        // subject 4: A, then D
                      1, 2, 0, 1,  // odds 2, 3, 1, 2
                      0, 3, 1,     // question at odds 3: levels 1 and 9 rejected, then Q2
                      1, 0,        // row 2: a2 is the right answer, then a1
                      2, 1, 3,     // row 3: a1, a2, then a4
                      0, 4,        // row 4: a1, then a5
                      2});         // correctSlot 3
  platform.PushKeys("2");
  game->ChooseSubjectAndQuestion();

  const std::vector<uint16_t> ranges = {5, 5, 5, 5, 5, 5, 5, 5, 3, 3, 3, 3,
                                        5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 4};
  EXPECT_EQ(DrawRanges(platform), ranges);
  const GameState& s = game->state;
  EXPECT_EQ(Odds(s), "2312");
  EXPECT_EQ(s.questionLevel, 3);
  EXPECT_EQ(s.questionText.str(), "Q2");
  EXPECT_EQ(AnswerRows(s.answers), "a4|a1|a2|a5");  // a2 swapped into row 3, a4 into row 1
  EXPECT_EQ(s.correctSlot, 3);
  EXPECT_TRUE(RightAlignedTextAt(platform.Screen(), 600, 60, HebrewText("Q2")));
  EXPECT_TRUE(RightAlignedTextAt(platform.Screen(), 516, 120, HebrewText("a2 .3")));
}

TEST_F(ChooseSubjectTest, CorrectSlotOneKeepsTheWrongAnswersInDrawOrder) {
  WriteSimpleContent();
  platform.PushDraws({0, 1, 2, 3,  // A, B, C, D
                      0, 0, 0, 0,  // odds 1 everywhere
                      3,           // Q4, answer a4
                      4, 1, 2,     // a5, a2, a3
                      0});         // correctSlot 1
  platform.PushKeys("3");
  game->ChooseSubjectAndQuestion();
  EXPECT_EQ(AnswerRows(game->state.answers), "a4|a5|a2|a3");
  EXPECT_EQ(game->state.correctSlot, 1);
  EXPECT_EQ(game->state.questionLevel, 1);
  EXPECT_EQ(platform.Draws().size(), 13u);
}

TEST_F(ChooseSubjectTest, OfferShowsPromptTitlesAndOddsAtTheirPlaces) {
  WriteSimpleContent();
  platform.PushDraws({3, 2, 1, 0, 2, 0, 1, 2});
  platform.PushKeys(Keys("<Esc>"));
  game->ChooseSubjectAndQuestion();
  EXPECT_TRUE(RightAlignedTextAt(platform.Screen(), 352, 60, HebrewText(kPrompt).Append(kName)));
  const char* rows[] = {"D .1", "C .2", "B .3", "A .4"};
  const char* odds[] = {"1:3", "1:1", "1:2", "1:3"};
  for (int k = 1; k <= 4; ++k) {
    EXPECT_TRUE(RightAlignedTextAt(platform.Screen(), 516, 60 + 20 * k, HebrewText(rows[k - 1])));
    EXPECT_TRUE(RightAlignedTextAt(platform.Screen(), 200, 60 + 20 * k, HebrewText(odds[k - 1])));
  }
}

TEST_F(ChooseSubjectTest, EscAtTheChoiceLeavesTheOfferAndOpensNoQuestionFile) {
  // The question file does not exist: opening it would stop the program.
  WriteContentFile(
      "subject.dat",
      SubjectFile({{"gone.dat", "A"}, {"gone.dat", "B"}, {"gone.dat", "C"}, {"gone.dat", "D"}}));
  game->state.questionText = HebrewText("old");
  game->state.correctSlot = 2;
  game->state.questionLevel = 1;
  platform.PushDraws({0, 1, 2, 3, 2, 2, 2, 2});
  platform.PushKeys(Keys("x0<Enter>59<Esc>"));
  game->ChooseSubjectAndQuestion();
  EXPECT_TRUE(game->state.abortRequested);
  EXPECT_EQ(Odds(game->state), "3333");
  EXPECT_EQ(game->state.questionText.str(), "old");
  EXPECT_EQ(game->state.correctSlot, 2);
  EXPECT_EQ(game->state.questionLevel, 1);
  EXPECT_EQ(platform.Draws().size(), 8u);
  EXPECT_TRUE(RightAlignedTextAt(platform.Screen(), 516, 80, HebrewText("A .1")));
  EXPECT_EQ(platform.KeysLeft(), 0u);
}

TEST_F(ChooseSubjectTest, OtherKeysAreIgnoredUntilADigitOneToFour) {
  WriteSimpleContent();
  platform.PushDraws({0, 1, 2, 3, 0, 1, 2, 0});
  platform.PushKeys(Keys("0598a<Enter>\0;4"sv));
  game->ChooseSubjectAndQuestion();
  EXPECT_FALSE(game->state.abortRequested);
  EXPECT_EQ(game->state.questionLevel, 1);  // row 4 was offered at 1:1
  EXPECT_TRUE(RegionIs(platform.Screen(), 12, 200, 600, 460, 0));
  EXPECT_TRUE(RightAlignedTextAt(platform.Screen(), 304, 40, HebrewText("D")));
}

TEST_F(ChooseSubjectTest, AbortOnEntryReadsDrawsAndChangesNothing) {
  game->state.abortRequested = true;
  const GameState before = game->state;
  const int drawCalls = platform.DrawCalls();
  game->ChooseSubjectAndQuestion();  // no subject.dat: reading it would stop the program
  EXPECT_EQ(game->state, before);
  EXPECT_EQ(platform.DrawCalls(), drawCalls);
  EXPECT_TRUE(platform.Draws().empty());
  EXPECT_EQ(platform.ReadKeyCalls(), 0);
}

TEST_F(ChooseSubjectTest, TitleIsCentredAndUnderlined) {
  for (const std::string& title :
       {std::string("A"), std::string("Geography"), std::string(40, 'T')}) {
    SCOPED_TRACE(title);
    WriteContentFile(
        "subject.dat",
        SubjectFile({{"q.dat", title}, {"q.dat", "B"}, {"q.dat", "C"}, {"q.dat", "D"}}));
    WriteContentFile(
        "q.dat",
        QuestionFile({{1, "Q1", "a1"}, {2, "Q2", "a2"}, {3, "Q3", "a3"}, {1, "Q4", "a4"}}));
    platform.PushDraws({0, 1, 2, 3, 0, 0, 0, 0, 0, 1, 2, 3, 0});
    platform.PushKeys("1");
    platform.InitGraph();
    game->ChooseSubjectAndQuestion();
    const int L = static_cast<int>(title.size());
    EXPECT_TRUE(RightAlignedTextAt(platform.Screen(), 300 + 4 * L, 40, HebrewText(title)));
    EXPECT_TRUE(RegionIs(platform.Screen(), 308 - 4 * L, 50, 307 + 4 * L, 50, 7));
    EXPECT_TRUE(RegionIs(platform.Screen(), 307 - 4 * L, 50, 307 - 4 * L, 50, 0));
    EXPECT_TRUE(RegionIs(platform.Screen(), 308 + 4 * L, 50, 308 + 4 * L, 50, 0));
    EXPECT_TRUE(RightAlignedTextAt(platform.Screen(), 516, 80, HebrewText("a1 .1")));
    EXPECT_TRUE(RightAlignedTextAt(platform.Screen(), 516, 140, HebrewText("a4 .4")));
  }
}

TEST_F(ChooseSubjectTest, OfferAlwaysHoldsFourDifferentTitles) {
  // Titles that differ only by a trailing space are different; two records with one title
  // are never offered together; two titles may share a question file.
  WriteContentFile("subject.dat", SubjectFile({{"q.dat", "A"},
                                               {"q.dat", "A "},
                                               {"h.dat", "A"},
                                               {"q.dat", "B"},
                                               {"h.dat", "B"},
                                               {"q.dat", "C"}}));
  WriteContentFile(
      "q.dat", QuestionFile({{1, "Q1", "a1"}, {2, "Q2", "a2"}, {3, "Q3", "a3"}, {1, "Q4", "a4"}}));
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    platform.SeedFallbackRandom(seed);
    platform.PushKeys(Keys("<Esc>"));
    platform.InitGraph();
    game->state.abortRequested = false;
    game->ChooseSubjectAndQuestion();
    std::set<std::string> titles;
    for (int k = 1; k <= 4; ++k) {
      for (const char* t : {"A", "A ", "B", "C"}) {
        if (RightAlignedTextAt(platform.Screen(), 516, 60 + 20 * k,
                               HebrewText(t).Append(" .").Append(DecimalText(k)))) {
          titles.insert(t);
        }
      }
    }
    EXPECT_EQ(titles.size(), 4u);
  }
}

TEST_F(ChooseSubjectTest, LevelOutsideOneToThreeIsNeverAskedButItsAnswerServes) {
  WriteContentFile("subject.dat",
                   SubjectFile({{"q.dat", "A"}, {"q.dat", "B"}, {"q.dat", "C"}, {"q.dat", "D"}}));
  WriteContentFile("q.dat", QuestionFile({{1, "Q1", "a1"},
                                          {2, "Q2", "a2"},
                                          {3, "Q3", "a3"},
                                          {0, "Q0", "zero"},
                                          {4, "Q4", "four"}}));
  bool zeroShown = false;
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    platform.SeedFallbackRandom(seed);
    platform.PushKeys("1");
    game->ChooseSubjectAndQuestion();
    const GameState& s = game->state;
    EXPECT_GE(s.questionLevel, 1);
    EXPECT_LE(s.questionLevel, 3);
    EXPECT_EQ(s.questionLevel, s.subjectOdds[1]);
    EXPECT_EQ(s.questionText.str(), Numbered('Q', s.questionLevel));
    EXPECT_EQ(s.answers[s.correctSlot].str(), Numbered('a', s.questionLevel));
    for (int j = 1; j <= 4; ++j) zeroShown = zeroShown || s.answers[j].str() == "zero";
  }
  EXPECT_TRUE(zeroShown);
}

TEST_F(ChooseSubjectTest, RowTextsAreCutAt255Bytes) {
  const std::string longTitle(254, 'L');
  WriteContentFile(
      "subject.dat",
      SubjectFile({{"q.dat", longTitle}, {"q.dat", "B"}, {"q.dat", "C"}, {"q.dat", "D"}}));
  platform.PushDraws({0, 1, 2, 3, 0, 0, 0, 0});
  platform.PushKeys(Keys("<Esc>"));
  game->ChooseSubjectAndQuestion();
  // 254 bytes and the space, no room for the period or the digit (the row's left part lies
  // under the odds text and off the screen).
  EXPECT_TRUE(
      RightAlignedTextAt(platform.Screen(), 516, 80, HebrewText(std::string(30, 'L') + " ")));
}

TEST_F(ChooseSubjectTest, SingleLevelThreeQuestionInALargeFileIsFound) {
  WriteContentFile(
      "subject.dat",
      SubjectFile({{"big.dat", "A"}, {"big.dat", "B"}, {"big.dat", "C"}, {"big.dat", "D"}}));
  std::vector<std::tuple<int, std::string, std::string>> questions;
  for (int i = 1; i <= 32767; ++i) {
    const int level = i == 32000 ? 3 : i == 31000 ? 2 : i == 30000 ? 1 : 5;
    questions.emplace_back(level, "question " + std::to_string(i), "answer " + std::to_string(i));
  }
  WriteContentFile("big.dat", QuestionFile(questions));
  platform.PushDraws({0, 1, 2, 3, 2, 2, 2, 2});
  platform.PushKeys("1");
  game->ChooseSubjectAndQuestion();
  EXPECT_EQ(game->state.questionText.str(), "question 32000");
  EXPECT_EQ(game->state.answers[game->state.correctSlot].str(), "answer 32000");
}

struct HopelessCase {
  const char* name;
  std::string subjects;
  std::string questions;
  std::string keys;
  std::string standardError;
};

TEST_F(ChooseSubjectTest, ContentThatCanNeverSatisfyADrawStopsWithAReport) {
  const std::string fourSubjects =
      SubjectFile({{"q.dat", "A"}, {"q.dat", "B"}, {"q.dat", "C"}, {"q.dat", "D"}});
  const HopelessCase cases[] = {
      {"no title", SubjectFile({{"q.dat", ""}, {"q.dat", ""}}), "", "",
       "subject.dat: records 1..2 hold no title\n"},
      {"count 0 and nothing after it", "0\r\n", "", "",
       "subject.dat: records 1..1 hold no title\n"},
      {"no question of the level", fourSubjects,
       QuestionFile({{0, "Q1", "a1"}, {4, "Q2", "a2"}, {-1, "Q3", "a3"}, {4, "Q4", "a4"}}), "1",
       "q.dat: records 1..4 hold no question of level "},
      {"three different answers", fourSubjects,
       QuestionFile({{1, "Q1", "a1"}, {2, "Q2", "a2"}, {3, "Q3", "a3"}, {1, "Q4", "a1"}}), "1",
       "q.dat: records 1..4 hold fewer than four different answers\n"},
  };
  for (const HopelessCase& c : cases) {
    SCOPED_TRACE(c.name);
    WriteContentFile("subject.dat", c.subjects);
    WriteContentFile("q.dat", c.questions);
    platform.PushKeys(c.keys);
    platform.InitGraph();
    const int drawCallsBefore = platform.DrawCalls();
    const ProgramStop stop = StopOf();
    EXPECT_EQ(stop.status, 150);
    EXPECT_EQ(stop.standardOutput, "Runtime error 150 at 0001:0060.\r\n");
    std::string expected = c.standardError;
    if (expected.ends_with("level ")) {
      expected += std::to_string(game->state.subjectOdds[1]) + "\n";
    }
    EXPECT_EQ(stop.standardError, expected);
    if (c.keys.empty()) {
      EXPECT_EQ(platform.DrawCalls(), drawCallsBefore);  // nothing of the offer drawn
    }
  }
}

struct NamelessSubjectCase {
  const char* name;
  std::string subjects;
  std::vector<uint16_t> subjectDraws;  // the draws of the four subjects
  std::string standardError;
};

TEST_F(ChooseSubjectTest, SubjectWithoutAFileNamePlaysUntilItIsChosen) {
  // Record 5 lies beyond the end (empty name and title); record 2 has an empty name line.
  const NamelessSubjectCase cases[] = {
      {"count beyond the subjects present",
       "5\r\nq.dat\r\nA\r\nq.dat\r\nB\r\nq.dat\r\nC\r\nq.dat\r\nD\r\n",
       {4, 0, 1, 2},
       "subject.dat, line 10: subject 5 of 5 names no question file\n"},
      {"a subject with an empty file name",
       "4\r\nq.dat\r\nA\r\n\r\nB\r\nq.dat\r\nC\r\nq.dat\r\nD\r\n",
       {1, 0, 2, 3},
       "subject.dat, line 4: subject 2 of 4 names no question file\n"},
  };
  WriteContentFile(
      "q.dat", QuestionFile({{1, "Q1", "a1"}, {2, "Q2", "a2"}, {3, "Q3", "a3"}, {1, "Q4", "a4"}}));
  for (const NamelessSubjectCase& c : cases) {
    SCOPED_TRACE(c.name);
    WriteContentFile("subject.dat", c.subjects);
    // Row 1 holds the nameless subject; any other row plays as usual.
    std::vector<uint16_t> draws = c.subjectDraws;
    draws.insert(draws.end(), {0, 0, 0, 0, 0, 1, 2, 3, 0});
    for (const uint16_t d : draws) platform.PushDraws({d});
    platform.PushKeys("2");
    platform.InitGraph();
    game->ChooseSubjectAndQuestion();
    EXPECT_EQ(game->state.questionText.str(), "Q1");
    EXPECT_EQ(AnswerRows(game->state.answers), "a1|a2|a3|a4");

    draws.resize(8);
    for (const uint16_t d : draws) platform.PushDraws({d});
    platform.PushKeys("1");
    platform.InitGraph();
    const size_t drawsBefore = platform.Draws().size();
    const ProgramStop stop = StopOf();
    EXPECT_EQ(platform.Draws().size() - drawsBefore, 8u);  // no question drawn
    EXPECT_EQ(stop.status, 150);
    EXPECT_EQ(stop.standardOutput, "Runtime error 150 at 0001:0060.\r\n");
    EXPECT_EQ(stop.standardError, c.standardError);
    EXPECT_TRUE(RegionIs(platform.Screen(), 12, 12, 600, 460, 0));  // after the clearing
  }
}

TEST_F(ChooseSubjectTest, MissingFilesStopWithTheirCodes) {
  const ProgramStop noSubjects = StopOf();
  EXPECT_EQ(noSubjects.status, 2);
  EXPECT_EQ(noSubjects.standardOutput, "Runtime error 002 at 0001:0010.\r\n");
  EXPECT_EQ(noSubjects.standardError, "subject.dat: file not found\n");
  EXPECT_EQ(platform.DrawCalls(), 0);

  WriteContentFile(
      "subject.dat",
      SubjectFile({{"q.dat", "A"}, {"../q.dat", "B"}, {"q.dat", "C"}, {"q.dat", "D"}}));
  platform.PushDraws({0, 1, 2, 3, 0, 0, 0, 0});
  platform.PushKeys("2");
  const ProgramStop outside = StopOf();
  EXPECT_EQ(outside.status, 3);
  EXPECT_TRUE(RegionIs(platform.Screen(), 12, 12, 600, 460, 0));  // after the clearing
}

}  // namespace
}  // namespace himur::testing
