// The build command: the .dat layouts it writes, every source error with its file and line,
// the warnings of texts too long for the screen, and the all-or-nothing output folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tool_fixture.h"
#include "visual/visual_text.h"

namespace himur::content::testing {
namespace {
namespace fs = std::filesystem;

using BuildTest = ToolTest;

std::string Visual(const char* reading) {
  Diagnostics unused;
  return ToVisualCp862(reading, {}, "text", unused);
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
  const char* file;             // below src/
  std::string content;          // written over the valid source's file ("-": the file is removed)
  int line;                     // 0: the error names the file alone
  const char* message;          // part of the error's text
  const char* place = nullptr;  // below src/, when the error names another file or folder
};

std::string RepeatedLines(const std::string& line, int count) {
  std::string lines;
  for (int i = 0; i < count; ++i) lines += line;
  return lines;
}

const SourceErrorCase kSourceErrors[] = {
    {"more remarks than a file can count", "remarks/true.txt", RepeatedLines("יפה\n", 32768), 0,
     "32768 remarks, more than the 32767 a file can count"},
    {"more questions than a file can count", "subjects/a.txt",
     "title: א\n" + RepeatedLines("1) ש\n= ת\n", 32767) + "- עוד\n", 0,
     "32768 questions, more than the 32767"},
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
    {"accented letter in an answer after comments and blank lines", "subjects/b.txt",
     "# comment\n\ntitle: א\n1) שאלה\n= café\n", 5, "U+00E9 (\u00E9)"},
    {"box drawing in a remark", "remarks/true.txt", "# c\nיפה\nבית ═ ספר\n", 3, "U+2550 (\u2550)"},
    {"neither UTF-8 nor Windows-1255", "remarks/false.txt", "\xD8\xA8\xFF\n\xFF\n", 0,
     "not UTF-8: save the file as UTF-8"},
    {"a UTF-16 file that breaks off", "remarks/false.txt", "\xFF\xFE\xD0\x05\xD0", 0,
     "not valid UTF-16"},
    {"a line too long to be a text", "remarks/time.txt", std::string(20000, 'a') + "\n", 1,
     "longer than 16384 bytes"},
    {"\"1.\" for \"1)\"", "subjects/a.txt", "title: א\n1. שאלה\n= ת\n", 2,
     "did you mean \"1) QUESTION\"?"},
    {"\"כותרת:\" for \"title:\"", "subjects/a.txt", "כותרת: גאוגרפיה\n1) שאלה\n= ת\n", 1,
     "did you mean \"title: גאוגרפיה\"?"},
    {"\"Title:\" for \"title:\"", "subjects/a.txt", "Title: גאוגרפיה\n", 1,
     "did you mean \"title: גאוגרפיה\"?"},
    {"a subject file in capitals", "subjects/History.TXT", "title: ג\n", 0,
     "rename it to history.txt"},
    {"a subject file named in Hebrew", "subjects/היסטוריה.txt", "title: ג\n", 0,
     "rename it to hystvryh.txt"},
    {"a subject saved by a word processor", "subjects/geo.docx", "PK", 0,
     "save it as geo_docx.txt"},
    {"a remarks file in capitals", "remarks/True.txt", "יפה\n", 0, "rename it to true.txt"},
    {"a remarks file of another name", "remarks/נכון.txt", "יפה\n", 0,
     "the remarks files are true.txt, false.txt and time.txt"},
    {"text longer than the game reads", "remarks/time.txt",
     "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
     "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
     "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\n",
     1, "at most 255"},
    {"missing remarks file", "remarks/time.txt", "-", 0, "missing"},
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
};

TEST_F(BuildTest, EverySourceErrorNamesItsFileAndLineAndWritesNothing) {
  for (const auto& c : kSourceErrors) {
    SCOPED_TRACE(c.what);
    fs::remove_all(folder / "src");
    WriteValidSource("src");
    const std::string file = Path(std::string("src/") + c.file);
    if (c.content == "-") {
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

struct SingleMistakeCase {
  const char* what;
  const char* file;  // below src/; the valid source's file is replaced
  std::string content;
  int line;
};

// A subject with one question of each level and four answers; each case below breaks it in one
// place only.
const SingleMistakeCase kSingleMistakes[] = {
    {"bad character in the only level-3 question", "subjects/c.txt",
     "title: מדע\n1) א?\n= 1\n2) ב?\n= 2\n3) ג ═?\n= 3\n1) ד?\n= 4\n", 6},
    {"bad character in the only answer 4", "subjects/c.txt",
     "title: מדע\n1) א?\n= 1\n2) ב?\n= 2\n3) ג?\n= 3\n1) ד?\n= 4 ═\n", 9},
    {"\"3.\" for the only level-3 question", "subjects/c.txt",
     "title: מדע\n1) א?\n= 1\n2) ב?\n= 2\n3. ג?\n= 3\n1) ד?\n= 4\n", 6},
    {"the only level-2 question without its answer", "subjects/c.txt",
     "title: מדע\n1) א?\n= 1\n2) ב?\n3) ג?\n= 3\n1) ד?\n= 4\n- 5\n", 4},
    {"a level that is no number", "subjects/c.txt",
     "title: מדע\n1) א?\n= 1\n2) ב?\n= 2\n99999) ג?\n= 3\n1) ד?\n= 4\n", 6},
    {"bad character in a title", "subjects/d.txt",
     "title: ספורט ═\n1) א?\n= 1\n2) ב?\n= 2\n3) ג?\n= 3\n1) ד?\n= 4\n", 1},
    {"\"כותרת:\" for the title", "subjects/d.txt",
     "כותרת: ספורט\n1) א?\n= 1\n2) ב?\n= 2\n3) ג?\n= 3\n1) ד?\n= 4\n", 1},
    {"a subject file that is not UTF-8", "subjects/d.txt", "title: \xFF\xFE\xFD\n", 0},
    {"a subject file named in capitals", "subjects/D.txt", "", 0},
    {"the only remark with a bad character", "remarks/false.txt", "לא ═\n", 1},
};

TEST_F(BuildTest, OneMistakeIsOneErrorWithoutTheCountsItCaused) {
  for (const auto& c : kSingleMistakes) {
    SCOPED_TRACE(c.what);
    fs::remove_all(folder / "src");
    WriteValidSource("src");
    if (std::string(c.file) == "subjects/D.txt") {
      fs::rename(folder / "src/subjects/d.txt", folder / "src/subjects/D.txt");
    } else {
      Write(std::string("src/") + c.file, c.content);
    }
    const ToolRun run = Run({"build", Path("src"), Path("out")});
    EXPECT_EQ(run.status, 1);
    const std::string file = Path(std::string("src/") + c.file);
    const std::string where = c.line > 0 ? file + ":" + std::to_string(c.line) : file;
    EXPECT_TRUE(HasLine(run.err, where + ": error: ", "")) << run.err;
    EXPECT_NE(run.err.find("\n1 error(s)"), std::string::npos) << run.err;
  }
  SCOPED_TRACE("a source folder without its folder of subjects");
  fs::remove_all(folder / "src");
  WriteValidSource("src");
  fs::remove_all(folder / "src/subjects");
  const ToolRun run = Run({"build", Path("src"), Path("out")});
  EXPECT_TRUE(HasLine(run.err, Path("src/subjects") + ": error: ", "missing")) << run.err;
  EXPECT_NE(run.err.find("\n1 error(s)"), std::string::npos) << run.err;
}

TEST_F(BuildTest, SourceLinesMayEndInCrLfOrCrAndStartWithAByteOrderMark) {
  WriteValidSource("src");
  Write("src/remarks/false.txt",
        "\xEF\xBB\xBF# windows\r\nלא נכון.\r\n  אולי בפעם הבאה  \r\rעוד\rפעם\n");
  // A question line that a word processor began with a no-break space.
  Write("src/subjects/a.txt",
        "title: א\n\u00A01) ש?\n=\u00A0ת\n2) ש?\n= 2\n3) ש?\n= 3\n3) ש?\n= 4\n");
  const ToolRun run = Run({"build", Path("src"), Path("out")});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Read("out/false.dat"), Lines({"4", Visual("לא נכון."), Visual("אולי בפעם הבאה"),
                                          Visual("עוד"), Visual("פעם")}));
  EXPECT_TRUE(Read("out/a.dat").starts_with(Lines({"4", "1", Visual("ש?"), Visual("ת")})));
  // CR alone ends a line: the bad character is on line 6.
  Write("src/remarks/false.txt", "א\r\nב\rג\r\rד\r═\n");
  EXPECT_TRUE(HasLine(Run({"build", Path("src"), Path("bad")}).err,
                      Path("src/remarks/false.txt") + ":6: error: ", "U+2550"));
}

// The game draws a text on one line and cannot wrap it: in a build, a text that does not fit
// is an error (check keeps it a warning for hand-made .dat folders).
TEST_F(BuildTest, TextsTooLongForTheScreenAreErrors) {
  WriteValidSource("src");
  const std::string title35(35, 'x');
  Write("src/subjects/a.txt", "title: " + title35 + "\n1) q\n= 1\n2) q\n= 2\n3) q\n= 3\n3) " +
                                  std::string(77, 'q') + "\n= " + std::string(63, 'y') + "\n");
  const ToolRun run = Run({"build", Path("src"), Path("out")});
  EXPECT_EQ(run.status, 1) << run.err;
  const std::string file = Path("src/subjects/a.txt");
  EXPECT_TRUE(HasLine(run.err, file + ":1: error: title of 35", "odds column")) << run.err;
  EXPECT_TRUE(HasLine(run.err, file + ":8: error: question of 77", "left edge")) << run.err;
  EXPECT_TRUE(HasLine(run.err, file + ":9: error: answer of 63", "left edge")) << run.err;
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

TEST_F(BuildTest, ASourceLinkLeadingOutOfTheFolderIsRefusedUnread) {
  WriteValidSource("src");
  Write("secret/words.txt", "title: secret words\n1) hidden line?\n= x\n");
  fs::create_symlink(folder / "secret" / "words.txt", folder / "src" / "subjects" / "e.txt");
  fs::create_directory_symlink("../../secret", folder / "src" / "subjects" / "away");
  fs::remove(folder / "src" / "remarks" / "time.txt");
  fs::create_symlink("../../secret/words.txt", folder / "src" / "remarks" / "time.txt");
  const ToolRun run = Run({"build", Path("src"), Path("out")});
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(HasLine(run.err, Path("src/subjects/e.txt") + ": error: ", "leads out")) << run.err;
  EXPECT_TRUE(HasLine(run.err, Path("src/remarks/time.txt") + ": error: ", "leads out")) << run.err;
  EXPECT_EQ(run.err.find("hidden"), std::string::npos) << run.err;
  EXPECT_FALSE(fs::exists(folder / "out"));
  // A link that stays inside the source folder is read.
  fs::remove(folder / "src" / "subjects" / "e.txt");
  fs::remove(folder / "src" / "remarks" / "time.txt");
  Write("src/more/time.txt", "נגמר הזמן.\n");
  fs::create_symlink("../more/time.txt", folder / "src" / "remarks" / "time.txt");
  const ToolRun inside = Run({"build", Path("src"), Path("out")});
  EXPECT_EQ(inside.status, 0) << inside.err;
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

namespace himur::content::testing {
namespace {
namespace fs = std::filesystem;

using AuthoringTest = ToolTest;

// What a word processor puts in a teacher's text is converted, with one note per file that
// names the lines; the built bytes are those of the plain characters.
TEST_F(AuthoringTest, TypographicCharactersAreConvertedWithOneNotePerFile) {
  WriteValidSource("src");
  Write("src/remarks/true.txt", "כל הכבוד!\n“יפה מאוד”\nבית־ספר\n\nצה״ל…\nשָׁלוֹם\tלך\nעוד “ציטוט”\n");
  const ToolRun run = Run({"build", Path("src"), Path("out")});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Read("out/true.dat"),
            Lines({"6", Visual("כל הכבוד!"), Visual("\"יפה מאוד\""), Visual("בית-ספר"),
                   Visual("צה\"ל..."), Visual("שלום לך"), Visual("עוד \"ציטוט\"")}));
  const std::string file = Path("src/remarks/true.txt");
  EXPECT_TRUE(HasLine(run.err, file + ":2: note: converted for the game's font: ",
                      "maqaf (\u05BE) to \"-\" on line 3; gershayim (\u05F4) to \" on line 5; "
                      "typographic double quotes to \" on lines 2 and 7; tab to a space on "
                      "line 6; ellipsis (\u2026) to \"...\" on line 5; niqqud and cantillation "
                      "marks removed on line 6"))
      << run.err;
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
}

// Files saved by Windows tools: Windows-1255 (with a note) and UTF-16 with a byte-order mark
// build to the same bytes as the UTF-8 file.
TEST_F(AuthoringTest, WindowsEncodingsBuildLikeUtf8) {
  WriteValidSource("src");
  ASSERT_EQ(Run({"build", Path("src"), Path("utf8")}).status, 0);
  // "לא נכון." and "אולי בפעם הבאה" in Windows-1255, CR LF.
  Write("src/remarks/false.txt", "\xEC\xE0 \xF0\xEB\xE5\xEF.\r\n");
  const std::string utf16 = std::string("\xFF\xFE", 2) + std::string("\xD0\x05\xD5\x05\n\0", 6);
  Write("src/remarks/time.txt", utf16);
  const ToolRun run = Run({"build", Path("src"), Path("out")});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Read("out/false.dat"), Read("utf8/false.dat"));
  EXPECT_EQ(Read("out/time.dat"), Lines({"1", Visual("או")}));
  EXPECT_TRUE(HasLine(run.err, Path("src/remarks/false.txt") + ": note: ", "Windows-1255"))
      << run.err;
}

TEST_F(AuthoringTest, UnaskedLevelsAndTitlesOfferedOnlyOnceAreWarnings) {
  WriteValidSource("src");
  Write("src/subjects/d.txt",
        "title: מדע\n1) א?\n= 1\n2) ב?\n= 2\n3) ג?\n= 3\n4) ד?\n= 4\n0) ה?\n= 5\n- 6\n");
  Write("src/subjects/e.txt", "title: ספורט\n1) א?\n= 1\n2) ב?\n= 2\n3) ג?\n= 3\n1) ד?\n= 4\n");
  const ToolRun run = Run({"build", Path("src"), Path("out")});
  EXPECT_EQ(run.status, 0) << run.err;
  const std::string d = Path("src/subjects/d.txt");
  EXPECT_TRUE(HasLine(run.err, d + ":8: warning: level 4", "never asked")) << run.err;
  EXPECT_TRUE(HasLine(run.err, d + ":10: warning: level 0", "never asked")) << run.err;
  EXPECT_FALSE(HasLine(run.err, d + ":12:", "")) << run.err;  // "- 6" is meant to be so
  EXPECT_TRUE(HasLine(run.err, d + ":1: warning: the same title as " + Path("src/subjects/c.txt"),
                      "only one of them"))
      << run.err;
  EXPECT_EQ(Run({"build", "--strict", Path("src"), Path("strict")}).status, 1);
}

// A name holding a line feed and an escape sequence prints as one line with \xNN.
TEST_F(AuthoringTest, MessagesAreOneLineWhateverTheFileNames) {
  WriteValidSource("src");
  Write("src/subjects/x\n\x1B[31mred.txt", "title: ש\n");
  const ToolRun run = Run({"build", Path("src"), Path("out")});
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(HasLine(run.err, Path("src/subjects/x\\x0A\\x1B[31mred.txt") + ": error: ",
                      "rename it to x_31mred.txt"))
      << run.err;
  EXPECT_EQ(run.err.find('\x1B'), std::string::npos);
}

// show prints what the screen shows; where that reading would build to other bytes (a
// hand-made line in an order no source gives, or with spaces at its end), it says so.
TEST_F(AuthoringTest, ShowSaysWhereTheScreenReadingBuildsToOtherBytes) {
  Write("dat/subject.dat", Lines({"1", "a.dat", "\x80"}));
  // Stored as an old build did: "(20+30)-100" drawn for the typed "100-(20+30)".
  Write("dat/a.dat", Lines({"4", "1", "?(20+30)-100 " + Visual("כמה זה"), "50", "2", "q", "b", "3",
                            "q", "c", "1", "q", "d "}));
  for (const char* name : {"true.dat", "false.dat", "time.dat"}) {
    Write(std::string("dat/") + name, Lines({"1", "\x80"}));
  }
  const ToolRun show = Run({"show", Path("dat")});
  EXPECT_EQ(show.status, 0) << show.err;
  EXPECT_NE(show.out.find("1) כמה זה (20+30)-100?\n"), std::string::npos) << show.out;
  EXPECT_NE(show.out.find("\n# " + Path("dat/a.dat") +
                          ":13: the next line is what the screen shows; built again, it gives "
                          "other bytes\n= d \n"),
            std::string::npos)
      << show.out;
  EXPECT_EQ(show.out.find(":3: the next line"), std::string::npos) << show.out;
}

}  // namespace
}  // namespace himur::content::testing

namespace himur::content::testing {
namespace {
namespace fs = std::filesystem;

using LeftoverTest = ToolTest;

// A build killed half-way leaves its hidden folder beside OUT; the next build removes such
// folders of its own (by name, holding only .dat files, locked by no running build) and
// nothing else.
TEST_F(LeftoverTest, ABuildRemovesTheTemporaryFoldersStoppedBuildsLeftAndNothingElse) {
  WriteValidSource("src");
  Write(".out.tmp-aB3xY9/a.dat", "4\r\n");            // left by a killed build
  Write(".out.tmp-aB3xY9.old/subject.dat", "4\r\n");  // moved aside, then killed
  Write(".out.tmp-Q1w2E3/notes.txt", "mine");         // holds something else
  Write(".out.tmp-toolong1/a.dat", "4\r\n");          // not a name mkdtemp gives
  Write(".other.tmp-aB3xY9/a.dat", "4\r\n");          // another output's
  Write(".out.tmp-Zz9Zz9/a.dat", "4\r\n");            // a build still running
  const int running = ::open(Path(".out.tmp-Zz9Zz9").c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(running, 0);
  ASSERT_EQ(::flock(running, LOCK_EX | LOCK_NB), 0);
  const ToolRun run = Run({"build", Path("src"), Path("out")});
  ::close(running);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(HasLine(run.err, Path(".out.tmp-aB3xY9") + ": note: removed", "stopped")) << run.err;
  EXPECT_EQ(FolderEntries(folder),
            (std::vector<std::string>{".other.tmp-aB3xY9", ".out.tmp-Q1w2E3", ".out.tmp-Zz9Zz9",
                                      ".out.tmp-toolong1", "out", "src"}));
}

// A build really killed between writing its folder and moving it into place.
TEST_F(LeftoverTest, AKilledBuildsFolderIsRemovedByTheNextBuild) {
  WriteValidSource("src");
  // Stopped by a file-size limit of 0 blocks with SIGXFSZ at its default: killed at the first
  // write into the temporary folder.
  const std::string command = "bash -c \"ulimit -f 0; exec " + std::string(HIMUR_CONTENT_TOOL) +
                              " build " + Path("src") + " " + Path("out") + "\" >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_EQ(FolderEntries(folder).size(), 2u);  // the leftover and src
  ASSERT_EQ(Run({"build", Path("src"), Path("out")}).status, 0);
  EXPECT_EQ(FolderEntries(folder), (std::vector<std::string>{"out", "src"}));
}

}  // namespace
}  // namespace himur::content::testing
