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

// A text as the pack's files hold it: the Hebrew written here in reading order, put through the
// tool's own conversion to visual CP862. Expected records can then be compared with the bytes of a
// .dat file. What the conversion reports goes to a Diagnostics that is dropped.
std::string Visual(const char* reading) {
  Diagnostics unused;
  return ToVisualCp862(reading, {}, "text", unused);
}

// Each "* " line belongs to the question above it, and a blank line between them does not end the
// group. The "- " line is an extra wrong answer of the subject and takes a record of its own in
// the question file, so the third question becomes record 4, not 3.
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
  // The count comes first, then the level, question and answer of each record. The extra wrong
  // answer is the record of level 0 with an empty question; the "* " answers are not counted and
  // appear nowhere.
  EXPECT_EQ(Read("out/c.dat"),
            Lines({"4", "1", Visual("מהי בירת ניו זילנד?"), Visual("ולינגטון"), "2",
                   Visual("מהי בירת ספרד?"), Visual("מדריד"), "0", "", Visual("ליסבון"), "3",
                   Visual("מהי בירת מלטה?"), Visual("ולטה")}));
  // Here a record is the question file's name, the number of the question's record in it, and the
  // answer. The last one says 4 because the extra wrong answer is record 3 of c.dat.
  EXPECT_EQ(Read("out/wrong.dat"),
            Lines({"4", "c.dat", "1", Visual("אוקלנד"), "c.dat", "1", Visual("קרייסטצ'רץ'"),
                   "c.dat", "1", Visual("סידני"), "c.dat", "4", Visual("מדינה")}));
  const ToolRun check = Run({"check", "--strict", Path("out")});
  EXPECT_EQ(check.status, 0) << check.out << check.err;
  const ToolRun show = Run({"show", Path("out")});
  ASSERT_EQ(show.status, 0) << show.err;
  // The text show has to write back: each own answer returns under its question in the order of
  // the source, while the blank line between the first two is gone.
  const std::string shown =
      "title: מדע\n1) מהי בירת ניו זילנד?\n= ולינגטון\n* אוקלנד\n* קרייסטצ'רץ'\n* סידני\n"
      "2) מהי בירת ספרד?\n= מדריד\n- ליסבון\n3) מהי בירת מלטה?\n= ולטה\n* מדינה\n";
  EXPECT_NE(show.out.find(shown), std::string::npos) << show.out;
}

TEST_F(OwnAnswersToolTest, APackWithoutOwnAnswersHasNoWrongDat) {
  WriteValidSource("src");
  ASSERT_EQ(Run({"build", Path("src"), Path("out")}).status, 0);
  // With no own answers the build leaves the file out; it does not write one with a count of 0.
  EXPECT_FALSE(fs::exists(folder / "out/wrong.dat"));
}

struct SourceErrorCase {
  const char* what;
  std::string subject;
  int line;
  const char* words;
};

TEST_F(OwnAnswersToolTest, OwnAnswersTheGameWouldShowTwiceOrCannotPlaceAreErrorsAtTheirLines) {
  // Completes each subject with questions of levels 2, 3 and 1 and three more answers, so that the
  // line under test is the only error, as the size check below demands.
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
    // The source is written anew for each case, so nothing of the previous one can add errors to
    // the count.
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

// A subject's file gives its name to the .dat file, as c.txt becomes c.dat, so wrong.txt would
// claim wrong.dat, where the own answers go. The subject's text builds without errors under the
// name c.txt, so only the name is at fault; the message proposes another.
TEST_F(OwnAnswersToolTest, ASubjectMayNotTakeTheNameOfTheOwnAnswersFile) {
  WriteValidSource("src");
  Write("src/subjects/wrong.txt", kCapitals);
  const ToolRun run = Run({"build", Path("src"), Path("out")});
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(HasLine(run.err, Path("src/subjects/wrong.txt") + ": error: ", "wrong_subject.txt"))
      << run.err;
}

// Four subjects of one question of each level and four answers, with the wrong-answer columns
// that `rows` fill: the rows of subject "ערים" come first.
std::string QuizCsv(const std::string& rows) {
  // The columns are A subject, B level, C question, D answer, and E to G three wrong answers under
  // the same heading; the tests' cell places rely on this. `rows` has to end with a line break,
  // since the other subjects' rows follow directly, and those stop after column D.
  std::string csv = "נושא,רמה,שאלה,תשובה,תשובה שגויה,תשובה שגויה,תשובה שגויה\r\n" + rows;
  for (const char* subject : {"ב", "ג", "ד"}) {
    for (const char* row : {",1,א?,1", ",2,ב?,2", ",3,ג?,3", ",1,ד?,4"}) {
      csv += std::string(subject) + row + "\r\n";
    }
  }
  return csv;
}

// Levels 2 and 3 of the first subject. Each test adds the level 1 questions itself, along with the
// wrong answers it is about.
constexpr const char* kOtherCities =
    "ערים,2,מהי בירת ספרד?,מדריד\r\nערים,3,מהי בירת מלטה?,ולטה\r\n";

TEST_F(OwnAnswersToolTest, WrongAnswersOnAQuestionsRowAreItsOwnAndOnARowWithoutOneTheSubjects) {
  // The heading is row 1, so the question about France is in row 2 and the one about Italy in row
  // 4. Row 3 has a subject but no question, so its two answers belong to the whole subject.
  Write("quiz.csv", QuizCsv("ערים,1,מהי בירת צרפת?,פריז,ליון,מרסיי,ניס\r\n"
                            "ערים,,,,רומא,ברלין\r\n"
                            "ערים,1,מהי בירת איטליה?,רומא,מילאנו\r\n" +
                            std::string(kOtherCities)));
  const ToolRun run = Run({"build", Path("quiz.csv"), Path("out")});
  ASSERT_EQ(run.status, 0) << run.err;
  // The two answers of row 3 become records 2 and 3, of level 0, which moves the question about
  // Italy to record 4; wrong.dat has to refer to it by that number.
  EXPECT_EQ(Read("out/subject1.dat"),
            Lines({"6", "1", Visual("מהי בירת צרפת?"), Visual("פריז"), "0", "", Visual("רומא"), "0",
                   "", Visual("ברלין"), "1", Visual("מהי בירת איטליה?"), Visual("רומא"), "2",
                   Visual("מהי בירת ספרד?"), Visual("מדריד"), "3", Visual("מהי בירת מלטה?"),
                   Visual("ולטה")}));
  EXPECT_EQ(Read("out/wrong.dat"),
            Lines({"4", "subject1.dat", "1", Visual("ליון"), "subject1.dat", "1", Visual("מרסיי"),
                   "subject1.dat", "1", Visual("ניס"), "subject1.dat", "4", Visual("מילאנו")}));
  // One note for the sheet, at the first own answer.
  EXPECT_TRUE(HasLine(run.err, Path("quiz.csv") + ": row 2, column E: note: ",
                      "wrong answers on a question's row are that question's own"))
      << run.err;
  // Row 4 has an own answer in column E too, but the note is given once for a sheet and not
  // repeated there.
  EXPECT_EQ(run.err.find("row 4, column E: note"), std::string::npos) << run.err;
}

TEST_F(OwnAnswersToolTest, AWrongAnswerTheGameWouldShowTwiceIsAnErrorAtItsCell) {
  const struct {
    const char* what;
    const char* row;
    const char* place;
    const char* words;
  } cases[] = {
      {"the right answer again", "ערים,1,מהי בירת צרפת?,פריז,ליון,פריז\r\n", "row 2, column F",
       "the question's right answer (column D)"},
      {"an own answer twice", "ערים,1,מהי בירת צרפת?,פריז,ליון,מרסיי,ליון\r\n", "row 2, column G",
       "the same wrong answer as column E"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The added row brings a fourth right answer beside Paris, Madrid and Valletta, so that the
    // repeated wrong answer stays the only error. That error stands at the later cell and names
    // the earlier column: Lyon in E and again in G is reported at G.
    Write("quiz.csv", QuizCsv(c.row + std::string(kOtherCities) + "ערים,1,ד?,רומא\r\n"));
    const ToolRun run = Run({"build", Path("quiz.csv"), Path("out")});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(ErrorLines(run.err).size(), 1u) << run.err;
    EXPECT_TRUE(HasLine(run.err, Path("quiz.csv") + ": " + c.place + ": error: ", c.words))
        << run.err;
  }
}

struct WarningCase {
  const char* what;
  const char* subject;
  const char* warning;  // part of the warning; nullptr: none
};

// A question whose three wrong answers are its own cannot be given away by the kind of an
// answer drawn from another question, nor by a word its own answers may repeat too.
TEST_F(OwnAnswersToolTest, GiveAwayWarningsPassOverQuestionsWithThreeOwnAnswers) {
  // A question shows four answers, so three own wrong ones leave nothing to draw. In the second
  // case the year has only 1947 and 1949 beside it and takes its third wrong answer from the
  // capitals, which gives the year away. The last two cases differ only in the third own answer:
  // with it the repeated word is no hint, without it the warning comes.
  const WarningCase cases[] = {
      {"a year among capitals, every question with three own answers",
       "title: מדע\n1) באיזו שנה קמה מדינת ישראל?\n= 1948\n* 1947\n* 1949\n* 1967\n"
       "2) מהי בירת ספרד?\n= מדריד\n* ברצלונה\n* ולנסיה\n* סביליה\n"
       "3) מהי בירת מלטה?\n= ולטה\n* מדינה\n* סליימה\n* גוזו\n",
       nullptr},
      {"a year among capitals, one question drawing from the others",
       "title: מדע\n1) באיזו שנה קמה מדינת ישראל?\n= 1948\n* 1947\n* 1949\n"
       "2) מהי בירת ספרד?\n= מדריד\n* ברצלונה\n* ולנסיה\n* סביליה\n"
       "3) מהי בירת מלטה?\n= ולטה\n* מדינה\n* סליימה\n* גוזו\n- רומא\n",
       "the answers mix kinds"},
      {"the question's word in its answer, with three own answers",
       "title: מדע\n1) איזה נהר זורם במצרים?\n= נהר הנילוס\n* נהר הירדן\n* נהר הדנובה\n"
       "* נהר האמזונס\n2) ב?\n= בית\n3) ג?\n= גמל\n1) ד?\n= דלת\n",
       nullptr},
      {"the question's word in its answer, with two own answers",
       "title: מדע\n1) איזה נהר זורם במצרים?\n= נהר הנילוס\n* נהר הירדן\n* נהר הדנובה\n"
       "2) ב?\n= בית\n3) ג?\n= גמל\n1) ד?\n= דלת\n",
       "the question gives its answer away"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(folder / "src");
    WriteValidSource("src");
    Write("src/subjects/c.txt", c.subject);
    const ToolRun run = Run({"build", Path("src"), Path("out")});
    // A warning does not fail a build, so the status is 0 whether or not one is expected.
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string prefix = Path("src/subjects/c.txt");
    // No warning expected means that the subject's path appears nowhere in the messages, so a note
    // about this file would fail the case too.
    if (c.warning == nullptr) {
      EXPECT_EQ(run.err.find(prefix), std::string::npos) << run.err;
    } else {
      EXPECT_TRUE(HasLine(run.err, prefix, c.warning)) << run.err;
    }
  }
}

// `place` holds the line and the kind of message as they are printed. It has no line number where
// the message is about the file as a whole, as for a count beyond the records.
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
      {"own answers of an extra wrong answer, never asked", Lines({"1", "b.dat", "5", "x"}),
       ":4: warning: ", "level 0, which is never asked"},
  };
  WriteValidSource("src");
  // The last case refers to record 5 of b.dat, a record of level 0. It has to be in the source
  // before the single build whose pack all the cases share.
  Write("src/subjects/b.txt", Read("src/subjects/b.txt") + "- תשובה נוספת\n");  // record 5
  ASSERT_EQ(Run({"build", Path("src"), Path("out")}).status, 0);
  const std::string index = Read("out/subject.dat");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Only wrong.dat changes from case to case and it is replaced whole, so each check sees the
    // same pack with one different file.
    Write("out/wrong.dat", c.wrongDat);
    const ToolRun run = Run({"check", Path("out")});
    EXPECT_TRUE(HasLine(run.out + run.err, Path("out/wrong.dat") + c.place, c.words)) << run.out;
  }
  // A subject whose question file is wrong.dat.
  Write("out/subject.dat", Lines({"1", "wrong.dat", "A"}));
  const ToolRun named = Run({"check", Path("out")});
  EXPECT_TRUE(HasLine(named.out, Path("out/subject.dat") + ":2: error: ", "own wrong answers"))
      << named.out;
  Write("out/subject.dat", index);
}

}  // namespace
}  // namespace himur::content::testing
