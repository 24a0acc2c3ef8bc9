// A question's own wrong answers in the tool: "* ANSWER" lines built into wrong.dat and never
// into the question file, their build errors at their lines, show writing them back, and
// check judging a wrong.dat written by hand.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tool_fixture.h"
#include "visual/visual_text.h"

namespace himur::content::testing {
namespace {
namespace fs = std::filesystem;

using OwnAnswersToolTest = ToolTest;

std::string Visual(const char* reading) {
  Diagnostics unused;
  return ToVisualCp862(reading, {}, "text", unused);
}

constexpr const char* kCapitals =
    "title: מדע\n"
    "1) מהי בירת ניו זילנד?\n"
    "= ולינגטון\n"
    "* אוקלנד\n"
    "\n"
    "* קרייסטצ'רץ'\n"
    "* סידני\n"
    "2) מהי בירת ספרד?\n"
    "= מדריד\n"
    "- ליסבון\n"
    "3) מהי בירת מלטה?\n"
    "= ולטה\n"
    "* מדינה\n";

TEST_F(OwnAnswersToolTest, OwnAnswersGoToWrongDatAndNeverJoinTheQuestionFile) {
  WriteValidSource("src");
  Write("src/subjects/c.txt", kCapitals);
  const ToolRun run = Run({"build", Path("src"), Path("out")});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Read("out/c.dat"),
            Lines({"4", "1", Visual("מהי בירת ניו זילנד?"), Visual("ולינגטון"), "2",
                   Visual("מהי בירת ספרד?"), Visual("מדריד"), "0", "", Visual("ליסבון"), "3",
                   Visual("מהי בירת מלטה?"), Visual("ולטה")}));
  EXPECT_EQ(Read("out/wrong.dat"),
            Lines({"4", "c.dat", "1", Visual("אוקלנד"), "c.dat", "1", Visual("קרייסטצ'רץ'"),
                   "c.dat", "1", Visual("סידני"), "c.dat", "4", Visual("מדינה")}));
  const ToolRun check = Run({"check", "--strict", Path("out")});
  EXPECT_EQ(check.status, 0) << check.out << check.err;
  const ToolRun show = Run({"show", Path("out")});
  ASSERT_EQ(show.status, 0) << show.err;
  const std::string shown =
      "title: מדע\n1) מהי בירת ניו זילנד?\n= ולינגטון\n* אוקלנד\n* קרייסטצ'רץ'\n* סידני\n"
      "2) מהי בירת ספרד?\n= מדריד\n- ליסבון\n3) מהי בירת מלטה?\n= ולטה\n* מדינה\n";
  EXPECT_NE(show.out.find(shown), std::string::npos) << show.out;
}

TEST_F(OwnAnswersToolTest, APackWithoutOwnAnswersHasNoWrongDat) {
  WriteValidSource("src");
  ASSERT_EQ(Run({"build", Path("src"), Path("out")}).status, 0);
  EXPECT_FALSE(fs::exists(folder / "out/wrong.dat"));
}

struct SourceErrorCase {
  const char* what;
  std::string subject;
  int line;
  const char* words;
};

TEST_F(OwnAnswersToolTest, OwnAnswersTheGameWouldShowTwiceOrCannotPlaceAreErrorsAtTheirLines) {
  const std::string rest = "2) ב?\n= 2\n3) ג?\n= 3\n1) ד?\n= 4\n";
  const SourceErrorCase cases[] = {
      {"equal to the right answer", "title: מדע\n1) א?\n= 1\n* 5\n* 1\n" + rest, 5,
       "the own wrong answer is the question's right answer (line 3)"},
      {"equal to another own answer", "title: מדע\n1) א?\n= 1\n* 5\n* 6\n* 5\n" + rest, 6,
       "the same own wrong answer as line 4"},
      {"after an extra wrong answer", "title: מדע\n- 7\n* 5\n1) א?\n= 1\n" + rest, 3,
       "belongs right after its question's answer line"},
      {"before the first question", "title: מדע\n* 5\n1) א?\n= 1\n" + rest, 2,
       "belongs right after its question's answer line"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(folder / "src");
    WriteValidSource("src");
    Write("src/subjects/c.txt", c.subject);
    const ToolRun run = Run({"build", Path("src"), Path("out")});
    EXPECT_EQ(run.status, 1);
    const auto errors = ErrorLines(run.err);
    EXPECT_EQ(errors.size(), 1u) << run.err;
    EXPECT_TRUE(HasLine(
        run.err, Path("src/subjects/c.txt") + ":" + std::to_string(c.line) + ": error: ", c.words))
        << run.err;
  }
}

TEST_F(OwnAnswersToolTest, ASubjectMayNotTakeTheNameOfTheOwnAnswersFile) {
  WriteValidSource("src");
  Write("src/subjects/wrong.txt", kCapitals);
  const ToolRun run = Run({"build", Path("src"), Path("out")});
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(HasLine(run.err, Path("src/subjects/wrong.txt") + ": error: ", "wrong_subject.txt"))
      << run.err;
}

struct DatCase {
  const char* what;
  std::string wrongDat;
  std::string place;  // after the folder's wrong.dat
  const char* words;
};

TEST_F(OwnAnswersToolTest, CheckJudgesAWrongDatAsTheGameReadsIt) {
  const DatCase cases[] = {
      {"a file no subject names", Lines({"1", "z.dat", "1", "x"}),
       ":2: error: ", "\"z.dat\", which no subject names"},
      {"a question the file does not have", Lines({"1", "a.dat", "9", "x"}),
       ":3: error: ", "question 9 of a.dat, which has only 4"},
      {"a question number that is no number", Lines({"1", "a.dat", "x", "x"}),
       ":3: error: ", "exit status 106"},
      {"a count beyond the records", Lines({"2", "a.dat", "1", "x"}),
       ": error: ", "record 2 of 2 lies past the end"},
      {"the right answer again", Lines({"1", "a.dat", "1", Visual("פריז")}),
       ":4: warning: ", "the game never shows it"},
      {"one own answer twice", Lines({"2", "a.dat", "1", "x", "a.dat", "1", "x"}),
       ":7: warning: ", "the game shows it once"},
  };
  WriteValidSource("src");
  ASSERT_EQ(Run({"build", Path("src"), Path("out")}).status, 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Write("out/wrong.dat", c.wrongDat);
    const ToolRun run = Run({"check", Path("out")});
    EXPECT_TRUE(HasLine(run.out + run.err, Path("out/wrong.dat") + c.place, c.words)) << run.out;
  }
}

}  // namespace
}  // namespace himur::content::testing
