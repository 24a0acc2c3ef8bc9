// The whole-file readers: every pass they keep (wrong.dat's records too) against rereading
// line by line on random awkward files, the records of each pass around blank lines, the records a
// pick can reach, and a bad level line that stops only a pick reaching it.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "content/content_files.h"
#include "content/message_file.h"
#include "content/question_file.h"
#include "content/subject_index.h"
#include "game_fixture.h"
#include "platform/program_stop.h"
#include "reader_agreement.h"

namespace himur::testing {
namespace {

// Random files of awkward lines: blank ones, numbers with words, bad numbers, long lines,
// LF alone, CR alone, a Ctrl-Z now and then.
std::string RandomFile(std::mt19937& random) {
  static const char* const kLines[] = {"",   " ",     "12", " 7 words", "x",  "3",    "12x",
                                       "$A", "40000", "-3", "a\nb",     "\t", "same", "  2  "};
  static const char* const kEnds[] = {"\r\n", "\r\n", "\r\n", "\r", "\n\r"};
  std::string bytes;
  const int lines = std::uniform_int_distribution<int>(0, 24)(random);
  for (int i = 0; i < lines; ++i) {
    const int pick = std::uniform_int_distribution<int>(0, 15)(random);
    bytes += pick < 14 ? std::string(kLines[pick]) : std::string(260 + pick, 'w');
    bytes += kEnds[std::uniform_int_distribution<int>(0, 4)(random)];
  }
  if (std::uniform_int_distribution<int>(0, 9)(random) == 0) {
    bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2), '\x1a');
  }
  return bytes;
}

TEST(ContentReadersTest, EveryPassEqualsRereadingLineByLine) {
  std::mt19937 random(20261222);
  for (int file = 0; file < 600; ++file) {
    const std::string bytes = RandomFile(random);
    const std::string difference = ReadersDisagreement(bytes, 14);
    ASSERT_EQ(difference, "") << "file " << file << ": " << ::testing::PrintToString(bytes);
  }
}

TEST(ContentReadersTest, BlankLinesSplitThePassesDifferently) {
  // The count passes the blank first line; the later subject draws take it as line 1.
  const SubjectIndex index("subject.dat", "\r\n2\r\ng.dat\r\nA\r\nh.dat\r\nB\r\n");
  EXPECT_EQ(index.Count(), 2);
  EXPECT_EQ(index.CountLine(), 2);
  EXPECT_EQ(index.Text(index.FirstDraw()[0].title), "A");
  EXPECT_EQ(index.Text(index.LaterDraws()[0].fileName), "2");
  EXPECT_EQ(index.Text(index.LaterDraws()[0].title), "g.dat");
  EXPECT_EQ(index.LaterDraws()[1].title.line, 5);

  // A blank line between records: the level line passes it, the wrong-answer pass does not.
  const QuestionFile questions("q.dat", "2\r\n1\r\nq1\r\na1\r\n\r\n2\r\nq2\r\na2\r\n");
  ASSERT_EQ(questions.Questions().size(), 2u);
  EXPECT_EQ(questions.Text(questions.Questions()[1].answer), "a2");
  EXPECT_EQ(questions.Questions()[1].startLine, 5);
  EXPECT_EQ(questions.Questions()[1].levelLine, 6);
  EXPECT_EQ(questions.Text(questions.WrongAnswers()[1].answer), "q2");

  const MessageFile remarks("true.dat", "5\r\none\r\ntwo");
  ASSERT_EQ(remarks.Messages().size(), 5u);  // as far as a pick can reach
  EXPECT_TRUE(remarks.Messages()[1].present);
  EXPECT_FALSE(remarks.Messages()[2].present);
  EXPECT_EQ(remarks.Messages()[2].line, 3);  // past the end, still in the unended last line
}

TEST(ContentReadersTest, RecordsBeyondThePickRangeAreNeverRead) {
  const QuestionFile counted("q.dat", "2\r\n1\r\nq1\r\na1\r\n2\r\nq2\r\na2\r\nbad\r\nq3\r\na3\r\n");
  EXPECT_EQ(counted.Questions().size(), 2u);
  EXPECT_FALSE(counted.QuestionFailure());
  const MessageFile zero("true.dat", "0\r\nonly\r\nnot counted\r\n");
  ASSERT_EQ(zero.Messages().size(), 1u);  // a count of 0 still picks record 1
  EXPECT_EQ(zero.Text(zero.Messages()[0]), "only");
}

class ContentPickTest : public GameTest {
 protected:
  ContentFiles& files() { return content_; }

  ContentFiles content_{platform, folder};
};

TEST_F(ContentPickTest, BadLevelStopsOnlyAPickThatReachesIt) {
  WriteContentFile("q.dat", "5\r\n1\r\nq1\r\na1\r\n2\r\nq2\r\na2\r\n3z\r\nq3\r\na3\r\n");
  const QuestionFile file = files().OpenQuestionFile("q.dat");
  ASSERT_EQ(file.Questions().size(), 2u);
  EXPECT_EQ(file.Text(files().QuestionAt(file, 2).question), "q2");
  try {
    files().QuestionAt(file, 4);
    ADD_FAILURE() << "record 3 was passed";
  } catch (const ProgramStop& stop) {
    EXPECT_EQ(stop.status, 106);
    EXPECT_EQ(stop.standardOutput, "Runtime error 106 at 0001:0030.\r\n");
    EXPECT_EQ(stop.standardError, "q.dat, line 8: \"3z\" is not a number\n");
  }
}

TEST_F(ContentPickTest, PickDrawsOneMoreThanRandomBelowAndStopsOnANegativeCount) {
  WriteContentFile("true.dat", "3\r\nfirst\r\nsecond\r\nthird\r\n");
  WriteContentFile("false.dat", "0\r\nonly\r\n");
  WriteContentFile("time.dat", "\r\n-1\r\nyes\r\n");
  platform.PushDraws({1, 0});
  EXPECT_EQ(files().PickRecordNumber(files().OpenMessageFile("true.dat")), 2);
  EXPECT_EQ(files().PickRecordNumber(files().OpenMessageFile("false.dat")), 1);
  ASSERT_EQ(platform.Draws().size(), 2u);
  EXPECT_EQ(platform.Draws()[0].n, 3);
  EXPECT_EQ(platform.Draws()[1].n, 0);  // RandomBelow(0) is 0
  const MessageFile negative = files().OpenMessageFile("time.dat");
  try {
    files().PickRecordNumber(negative);
    ADD_FAILURE() << "a negative count was picked from";
  } catch (const ProgramStop& stop) {
    EXPECT_EQ(stop.status, 201);
    EXPECT_EQ(stop.standardOutput, "Runtime error 201 at 0001:0040.\r\n");
    EXPECT_EQ(stop.standardError,
              "time.dat, line 2: the count -1 is negative, no record to pick\n");
  }
  EXPECT_EQ(platform.Draws().size(), 2u);
}

}  // namespace
}  // namespace himur::testing
