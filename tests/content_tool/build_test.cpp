// The build command: the .dat layouts it writes, every source error with its file and line,
// the warnings of texts too long for the screen, and the all-or-nothing output folder.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tool_fixture.h"
#include "visual_text.h"

namespace himur::content::testing {
namespace {
namespace fs = std::filesystem;

using BuildTest = ToolTest;

std::string Visual(const char* reading) {
  return ToVisualCp862(reading).bytes;
}

TEST_F(BuildTest, WritesTheDatLayoutsWithCountsAndCrLf) {
  WriteValidSource("src");
  const ToolRun run = Run({"build", Path("src"), Path("out")});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Read("out/subject.dat"),
            Lines({"4", "a.dat", Visual("גאוגרפיה"), "b.dat", Visual("היסטוריה"), "c.dat",
                   Visual("מדע"), "d.dat", Visual("ספורט")}));
  EXPECT_EQ(Read("out/a.dat"), Lines({"4", "1", Visual("מהי בירת צרפת?"), Visual("פריז"), "2",
                                      Visual("באיזו שנה קמה מדינת ישראל?"), Visual("תש\"ח"), "3",
                                      Visual("מהו ה-DNA (בקצרה)?"), Visual("חומר תורשתי"), "1",
                                      Visual("מהי בירת איטליה?"), Visual("רומא")}));
  // "כל הכבוד!" and "נכון מאוד." in CP862, visual order.
  EXPECT_EQ(Read("out/true.dat"),
            Lines({"2", "!\x83\x85\x81\x8B\x84 \x8C\x8B", ".\x83\x85\x80\x8E \x8F\x85\x8B\x90"}));
  EXPECT_EQ(Read("out/false.dat"), Lines({"1", Visual("לא נכון.")}));
  EXPECT_EQ(Read("out/time.dat"), Lines({"1", Visual("נגמר הזמן...")}));
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder / "out")) {
    names.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(names.size(), 8u);
}

// "- ANSWER" lines become records of level 0 with an empty question: never asked, but their
// answers count among the four different answers a subject needs.
TEST_F(BuildTest, ExtraWrongAnswersAreRecordsOfLevelZeroWithoutAQuestion) {
  WriteValidSource("src");
  Write("src/subjects/c.txt",
        "title: מדע\n- ליון\n1) מהי בירת צרפת?\n= פריז\n2) מהי בירת ספרד?\n= מדריד\n"
        "3) מהי בירת מלטה?\n= ולטה\n-   מרסיי  \n");
  const ToolRun run = Run({"build", Path("src"), Path("out")});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Read("out/c.dat"),
            Lines({"5", "0", "", Visual("ליון"), "1", Visual("מהי בירת צרפת?"), Visual("פריז"), "2",
                   Visual("מהי בירת ספרד?"), Visual("מדריד"), "3", Visual("מהי בירת מלטה?"),
                   Visual("ולטה"), "0", "", Visual("מרסיי")}));
  const ToolRun check = Run({"check", "--strict", Path("out")});
  EXPECT_EQ(check.status, 0) << check.out;
}

TEST_F(BuildTest, SubjectsAreListedInTheByteOrderOfTheirFileNames) {
  WriteValidSource("src");
  fs::rename(folder / "src/subjects/a.txt", folder / "src/subjects/z_last.txt");
  fs::rename(folder / "src/subjects/d.txt", folder / "src/subjects/0first.txt");
  ASSERT_EQ(Run({"build", Path("src"), Path("out")}).status, 0);
  const std::string index = Read("out/subject.dat");
  EXPECT_TRUE(index.starts_with(Lines({"4", "0first.dat"}))) << index;
  EXPECT_LT(index.find("c.dat"), index.find("z_last.dat"));
  EXPECT_TRUE(fs::exists(folder / "out/z_last.dat"));
}

struct SourceErrorCase {
  const char* what;
  const char* file;     // below src/
  const char* content;  // written over the valid source's file (nullptr: the file is removed)
  int line;             // 0: the error names the file alone
  const char* message;  // part of the error's text
  const char* place = nullptr;  // below src/, when the error names another file or folder
};

const SourceErrorCase kSourceErrors[] = {
    {"question before the title", "subjects/a.txt", "1) שאלה\n= תשובה\ntitle: א\n", 3,
     "before the first question (line 1)"},
    {"no title at all", "subjects/a.txt", "1) שאלה\n= תשובה\n", 0, "no \"title:\" line"},
    {"second title", "subjects/a.txt", "title: א\n# x\ntitle: ב\n", 3, "second title"},
    {"question without its answer", "subjects/a.txt", "title: א\n1) שאלה\n2) עוד\n= ת\n", 2,
     "no answer line"},
    {"question without answer at the end", "subjects/a.txt", "title: א\n\n1) שאלה\n", 3,
     "no answer line"},
    {"answer without question", "subjects/a.txt", "title: א\n= תשובה\n", 2,
     "answer without a question"},
    {"stray line", "subjects/a.txt", "title: א\nשאלה בלי מספר\n", 2, "not a title"},
    {"level out of range", "subjects/a.txt", "title: א\n40000) שאלה\n= ת\n", 2, "level 40000"},
    {"empty question", "subjects/a.txt", "title: א\n1)\n= ת\n", 2, "empty question"},
    {"empty title", "subjects/a.txt", "title:\n", 1, "empty title"},
    {"empty answer", "subjects/a.txt", "title: א\n1) ש\n=\n", 3, "empty answer"},
    {"niqqud in an answer after comments and blank lines", "subjects/b.txt",
     "# comment\n\ntitle: א\n1) שאלה\n= שָׁלוֹם\n", 5, "U+05B8 (\u05B8)"},
    {"maqaf in a remark", "remarks/true.txt", "# c\nיפה\nבית־ספר\n", 3, "U+05BE (\u05BE)"},
    {"broken UTF-8", "remarks/false.txt", "טוב\n\xFF\n", 2, "not UTF-8"},
    {"text longer than the game reads", "remarks/time.txt",
     "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
     "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
     "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\n",
     1, "at most 255"},
    {"missing remarks file", "remarks/time.txt", nullptr, 0, "missing"},
    {"empty remarks file", "remarks/false.txt", "# nothing yet\n", 0, "no remarks"},
    {"subject file name with capitals", "subjects/Geo.txt", "title: ג\n", 0, "lower-case"},
    {"subject named like a remarks file", "subjects/true.txt", "title: ג\n", 0,
     "name of another content file"},
    {"no question of level 3", "subjects/c.txt",
     "title: מדע\n1) א\n= 1\n2) ב\n= 2\n1) ג\n= 3\n2) ד\n= 4\n", 1, "no question of level 3"},
    {"fewer than four different answers", "subjects/c.txt",
     "title: מדע\n1) א\n= 1\n2) ב\n= 2\n3) ג\n= 3\n3) ד\n= 3\n", 1, "3 different answer"},
    {"extra wrong answer that is empty", "subjects/a.txt", "title: א\n- \n", 2, "not a title"},
    {"extra wrong answer right after a question", "subjects/a.txt",
     "title: א\n1) שאלה\n- תשובה\n= ת\n", 2, "no answer line"},
    {"extra wrong answers do not make up a missing level", "subjects/c.txt",
     "title: מדע\n1) א\n= 1\n2) ב\n= 2\n- 3\n- 4\n", 1, "no question of level 3"},
    {"fewer than four different titles", "subjects/d.txt",
     "title: מדע\n1) א\n= 1\n2) ב\n= 2\n3) ג\n= 3\n3) ד\n= 4\n", 0, "3 different title",
     "subjects"},
};

TEST_F(BuildTest, EverySourceErrorNamesItsFileAndLineAndWritesNothing) {
  for (const auto& c : kSourceErrors) {
    SCOPED_TRACE(c.what);
    fs::remove_all(folder / "src");
    WriteValidSource("src");
    const std::string file = Path(std::string("src/") + c.file);
    if (c.content == nullptr) {
      fs::remove(file);
    } else {
      Write(std::string("src/") + c.file, c.content);
    }
    const ToolRun run = Run({"build", Path("src"), Path("out")});
    EXPECT_EQ(run.status, 1);
    const std::string named = c.place ? Path(std::string("src/") + c.place) : file;
    const std::string where = c.line > 0 ? named + ":" + std::to_string(c.line) : named;
    const std::string expected = where + ": error: ";
    EXPECT_TRUE(HasLine(run.err, expected, c.message)) << run.err;
    EXPECT_FALSE(fs::exists(folder / "out"));
  }
}

TEST_F(BuildTest, SourceLinesMayEndInCrLfAndStartWithAByteOrderMark) {
  WriteValidSource("src");
  Write("src/remarks/false.txt", "\xEF\xBB\xBF# windows\r\nלא נכון.\r\n  אולי בפעם הבאה  \r\n");
  ASSERT_EQ(Run({"build", Path("src"), Path("out")}).status, 0);
  EXPECT_EQ(Read("out/false.dat"), Lines({"2", Visual("לא נכון."), Visual("אולי בפעם הבאה")}));
}

TEST_F(BuildTest, TextsTooLongForTheScreenWarnAndFailOnlyWhenStrict) {
  WriteValidSource("src");
  const std::string title35(35, 'x');
  Write("src/subjects/a.txt", "title: " + title35 + "\n1) q\n= 1\n2) q\n= 2\n3) q\n= 3\n3) q\n= " +
                                  std::string(63, 'y') + "\n");
  const ToolRun run = Run({"build", Path("src"), Path("out")});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find(Path("src/subjects/a.txt") + ":1: warning: title of 35"),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find(Path("src/subjects/a.txt") + ":9: warning: answer of 63"),
            std::string::npos)
      << run.err;
  EXPECT_TRUE(fs::exists(folder / "out/a.dat"));

  fs::remove_all(folder / "out");
  const ToolRun strict = Run({"build", "--strict", Path("src"), Path("out")});
  EXPECT_EQ(strict.status, 1);
  EXPECT_FALSE(fs::exists(folder / "out"));
}

std::vector<std::string> FolderEntries(const fs::path& path) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(path)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(BuildTest, AFailedBuildLeavesTheOldOutputAsItWasAndNothingBesideIt) {
  WriteValidSource("src");
  ASSERT_EQ(Run({"build", Path("src"), Path("out")}).status, 0);
  const std::string before = Read("out/a.dat");
  Write("src/subjects/a.txt", "title: שָׁ\n");
  EXPECT_EQ(Run({"build", Path("src"), Path("out")}).status, 1);
  EXPECT_EQ(Read("out/a.dat"), before);
  EXPECT_EQ(FolderEntries(folder), (std::vector<std::string>{"out", "src"}));
}

// A write that fails half-way (here: a file-size limit of 1 KiB, with SIGXFSZ ignored so
// that the write reports EFBIG) must leave the old output whole and no temporary folder.
TEST_F(BuildTest, AWriteFailingHalfWayLeavesTheOldOutputWhole) {
  WriteValidSource("src");
  ASSERT_EQ(Run({"build", Path("src"), Path("out")}).status, 0);
  const std::string before = Read("out/subject.dat");
  std::string questions = "title: ארוך\n";
  for (int i = 0; i < 40; ++i) {
    questions += std::to_string(i % 3 + 1) + ") שאלה ארוכה למדי מספר " + std::to_string(i) +
                 "?\n= תשובה " + std::to_string(i) + "\n";
  }
  Write("src/subjects/a.txt", questions);
  const std::string command = "bash -c \"trap '' XFSZ; ulimit -f 1; exec " +
                              std::string(HIMUR_CONTENT_TOOL) + " build " + Path("src") + " " +
                              Path("out") + "\" >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(Read("out/subject.dat"), before);
  EXPECT_EQ(Read("out/a.dat").substr(0, 3), "4\r\n");
  EXPECT_EQ(FolderEntries(folder), (std::vector<std::string>{"out", "src"}));
}

TEST_F(BuildTest, ARebuildReplacesTheWholeFolder) {
  WriteValidSource("src");
  Write("src/subjects/e.txt", "title: חמישי\n1) q\n= 1\n2) q\n= 2\n3) q\n= 3\n3) q\n= 4\n");
  ASSERT_EQ(Run({"build", Path("src"), Path("out")}).status, 0);
  ASSERT_TRUE(fs::exists(folder / "out/e.dat"));
  fs::remove(folder / "src/subjects/e.txt");
  ASSERT_EQ(Run({"build", Path("src"), Path("out/")}).status, 0);
  EXPECT_FALSE(fs::exists(folder / "out/e.dat"));
  EXPECT_TRUE(Read("out/subject.dat").starts_with("4\r\n"));
  EXPECT_EQ(FolderEntries(folder), (std::vector<std::string>{"out", "src"}));
}

TEST_F(BuildTest, AFolderHoldingOtherFilesIsNeverReplaced) {
  WriteValidSource("src");
  Write("home/notes.txt", "mine");
  const ToolRun run = Run({"build", Path("src"), Path("home")});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("notes.txt"), std::string::npos) << run.err;
  EXPECT_EQ(Read("home/notes.txt"), "mine");
  EXPECT_EQ(FolderEntries(folder / "home"), (std::vector<std::string>{"notes.txt"}));
}

// Round trip: the source's own lines (comments and blank lines aside) come back from show.
TEST_F(BuildTest, ShowOfABuiltFolderGivesTheSourceTextBack) {
  WriteValidSource("src");
  const std::string subject =
      "title: שאלות מעורבות\n"
      "1) בשנת 1948 קמה המדינה?\n"
      "= כן (בחודש מאי)\n"
      "2) מהו DNA?\n"
      "= חומר תורשתי\n"
      "3) כמה זה -5 ועוד 1,000?\n"
      "= 995\n"
      "1) מה מודדים ב-%?\n"
      "= 50% מהכיתה\n"
      "7) העיר New York גדולה?\n"
      "= היא גדולה, Big Apple\n"
      "- תשובה שלא נשאלת\n";
  Write("src/subjects/b.txt", "# mixed\n\n" + subject);
  ASSERT_EQ(Run({"build", Path("src"), Path("out")}).status, 0);
  const ToolRun show = Run({"show", Path("out")});
  ASSERT_EQ(show.status, 0) << show.err;
  EXPECT_NE(show.out.find(subject), std::string::npos) << show.out;
  EXPECT_NE(show.out.find("title: גאוגרפיה\n1) מהי בירת צרפת?\n= פריז\n"), std::string::npos);
  EXPECT_NE(show.out.find("\n# true.dat\nכל הכבוד!\nנכון מאוד.\n"), std::string::npos) << show.out;
  EXPECT_NE(show.out.find("\n# time.dat\nנגמר הזמן...\n"), std::string::npos);
}

}  // namespace
}  // namespace himur::content::testing
