// Quizzes as teachers already have them: fewer than four topics build with a note that the
// pack needs this edition, a sheet without a subject column is one topic named after its
// sheet or file, a question without a level is asked at every odds, with one note, and a
// text too long for its line says by how much and where the screen cuts it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "sheets/spreadsheet_file.h"
#include "tool_fixture.h"
#include "visual/visual_text.h"

namespace himur::content::testing {
namespace {
namespace fs = std::filesystem;

using ShortQuizTest = ToolTest;

std::string Visual(const char* reading) {
  Diagnostics unused;
  return ToVisualCp862(reading, {}, "text", unused);
}

constexpr const char* kEditionNote = "needs this edition of the game";

TEST_F(ShortQuizTest, FewerThanFourTitlesBuildAndCheckWithANote) {
  WriteValidSource("src");
  for (const char* gone : {"c", "d"})
    fs::remove(folder / "src/subjects" / (std::string(gone) + ".txt"));
  const ToolRun built = Run({"build", Path("src"), Path("out")});
  ASSERT_EQ(built.status, 0) << built.err;
  EXPECT_TRUE(HasLine(built.err, Path("src/subjects") + ": note: ", "only 2 different title(s)"))
      << built.err;
  EXPECT_EQ(Read("out/subject.dat"),
            Lines({"2", "a.dat", Visual("גאוגרפיה"), "b.dat", Visual("היסטוריה")}));
  // check --strict passes: a note fails nothing.
  const ToolRun checked = Run({"check", "--strict", Path("out")});
  EXPECT_EQ(checked.status, 0) << checked.out;
  EXPECT_TRUE(
      HasLine(checked.out + checked.err, Path("out/subject.dat") + ":1: note: ", kEditionNote))
      << checked.out << checked.err;
  // Two records of one title are one title.
  Write("out/subject.dat", Lines({"2", "a.dat", "A", "b.dat", "A"}));
  const ToolRun oneTitle = Run({"check", Path("out")});
  EXPECT_EQ(oneTitle.status, 0);
  EXPECT_TRUE(HasLine(oneTitle.out + oneTitle.err, Path("out/subject.dat"), "only 1 different"))
      << oneTitle.out;
  // No title at all stays an error: the game stops on it.
  Write("out/subject.dat", Lines({"2", "a.dat", "", "b.dat", ""}));
  const ToolRun noTitle = Run({"check", Path("out")});
  EXPECT_EQ(noTitle.status, 1);
  EXPECT_TRUE(
      HasLine(noTitle.out, Path("out/subject.dat") + ":1: error: ", "no subject has a title"))
      << noTitle.out;
}

TEST_F(ShortQuizTest, FourTitlesHaveNoNote) {
  WriteValidSource("src");
  const ToolRun built = Run({"build", Path("src"), Path("out")});
  ASSERT_EQ(built.status, 0);
  EXPECT_EQ(built.err.find(kEditionNote), std::string::npos) << built.err;
}

struct OneTopicCase {
  const char* what;
  const char* file;
  std::string csv;
  const char* title;  // the one subject's
  int questions;      // records of its question file
  bool levelNote;
};

TEST_F(ShortQuizTest, ASheetWithoutSubjectOrLevelIsOneTopicAskedAtEveryOdds) {
  const std::string rows =
      "מהי בירת צרפת?,פריז\r\nמהי בירת ספרד?,מדריד\r\nמהי בירת מלטה?,ולטה\r\n"
      "מהי בירת איטליה?,רומא\r\n";
  const OneTopicCase cases[] = {
      {"no subject, no level", "בירות.csv", "שאלה,תשובה\r\n" + rows, "בירות", 12, true},
      {"no subject, levels", "capitals.csv",
       "רמה,שאלה,תשובה\r\n1,מהי בירת צרפת?,פריז\r\n2,מהי בירת ספרד?,מדריד\r\n"
       "3,מהי בירת מלטה?,ולטה\r\n1,מהי בירת איטליה?,רומא\r\n",
       "capitals", 4, false},
      {"one empty level among levels", "capitals.csv",
       "רמה,שאלה,תשובה\r\n1,מהי בירת צרפת?,פריז\r\n2,מהי בירת ספרד?,מדריד\r\n"
       "3,מהי בירת מלטה?,ולטה\r\n,מהי בירת איטליה?,רומא\r\n",
       "capitals", 6, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(folder / "out");
    Write(c.file, c.csv);
    const ToolRun run = Run({"build", Path(c.file), Path("out")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Read("out/subject.dat"), Lines({"1", "subject1.dat", Visual(c.title)}));
    EXPECT_TRUE(Read("out/subject1.dat").starts_with(std::to_string(c.questions) + "\r\n"));
    const bool noted = run.err.find("pay for luck, not for difficulty") != std::string::npos;
    EXPECT_EQ(noted, c.levelNote) << run.err;
    const size_t first = run.err.find("pay for luck");
    EXPECT_TRUE(first == std::string::npos ||
                run.err.find("pay for luck", first + 1) == std::string::npos)
        << "one note for the file: " << run.err;
  }
  // A question without a level is each of the levels 1 to 3 in a row, and exports so.
  EXPECT_NE(Read("out/subject1.dat")
                .find(Lines({"1", Visual("מהי בירת איטליה?"), Visual("רומא"), "2",
                             Visual("מהי בירת איטליה?"), Visual("רומא"), "3",
                             Visual("מהי בירת איטליה?"), Visual("רומא")})),
            std::string::npos);
  ASSERT_EQ(Run({"export", Path("out"), Path("again.csv")}).status, 0);
  ASSERT_EQ(Run({"build", Path("again.csv"), Path("again")}).status, 0);
  EXPECT_EQ(Read("again/subject1.dat"), Read("out/subject1.dat"));
}

TEST_F(ShortQuizTest, AWorkbookSheetWithoutASubjectColumnIsTheTopicOfItsName) {
  Diagnostics written;
  // One question with three wrong answers of its own is a whole quiz.
  WriteSpreadsheet(
      folder / "quiz.xlsx",
      {{{"בירות",
         {{1,
           {{1, "שאלה"}, {2, "תשובה"}, {3, "תשובה שגויה"}, {4, "תשובה שגויה"}, {5, "תשובה שגויה"}}},
          {2, {{1, "מהי בירת צרפת?"}, {2, "פריז"}, {3, "ליון"}, {4, "מרסיי"}, {5, "ניס"}}}}}}},
      written);
  ASSERT_EQ(written.ErrorCount(), 0u);
  const ToolRun run = Run({"build", Path("quiz.xlsx"), Path("out")});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Read("out/subject.dat"), Lines({"1", "subject1.dat", Visual("בירות")}));
}

struct LongTextCase {
  const char* what;
  std::string subjectLines;  // after the title; line 2 holds the long text
  std::string words;
};

TEST_F(ShortQuizTest, ATextTooLongForItsLineSaysByHowMuchAndWhereTheScreenCutsIt) {
  const std::string rest = "2) ש?\n= ב\n3) ש?\n= ג\n1) ש?\n= ד\n";
  const std::string longQuestion =
      "מהי העיר שבה נחתמה ההכרזה על הקמת מדינת ישראל בחמישה באייר בשנת תש\"ח, ומה שמה היום?";
  const LongTextCase cases[] = {
      {"a question of 83", "1) " + longQuestion + "\n= תל אביב-יפו\n" + rest,
       "question of 83 characters is 7 too long for its line of 76: it would run past the left "
       "edge of the screen; the screen has room for \"מהי העיר שבה נחתמה ההכרזה על הקמת מדינת "
       "ישראל בחמישה באייר בשנת תש\"ח, ומה שמ\" and cuts \"ה היום?\""},
      {"an answer of 64", "1) מה?\n= " + std::string(60, 'a') + " bcd\n" + rest,
       "answer of 64 characters is 2 too long for its line of 62: its answer row would run past "
       "the left edge of the screen; the screen has room for \"" +
           std::string(58, 'a') + " bcd\" and cuts \"aa\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(folder / "src");
    WriteValidSource("src");
    Write("src/subjects/e.txt", "title: נושא\n" + c.subjectLines);
    const ToolRun run = Run({"build", Path("src"), Path("out")});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(HasLine(run.err, Path("src/subjects/e.txt") + ":", c.words)) << run.err;
  }
}

}  // namespace
}  // namespace himur::content::testing
