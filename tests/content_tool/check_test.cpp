// The check command on hand-made .dat folders: every limit of the formats as an error at its
// file and line, the screen warnings, --strict, and the executable's exit statuses.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "tool_fixture.h"

namespace himur::content::testing {
namespace {
namespace fs = std::filesystem;

// Drives the check command over content folders written into a scratch directory and compares the
// exit status and printed findings with what is expected. The tests about .dat content start from
// a folder that passes, change the files in question and run check on it, so a finding can be
// traced to that change. Two tables feed loops that rebuild the folder for each row, one for
// errors and one for screen warnings. Later tests go past the fixture's Check: one hands whole
// command lines to RunCommandLine, another starts the built executable through RunTool and reads
// its real exit status.
class CheckTest : public ToolTest {
 protected:
  // A valid folder: four subjects a..d, each with levels 1..3 and four answers.
  void WriteValidFolder() {
    Write("dat/subject.dat",
          Lines({"4", "a.dat", "\x80", "b.dat", "\x81", "c.dat", "\x82", "d.dat", "\x83"}));
    for (const char* name : {"a.dat", "b.dat", "c.dat", "d.dat"}) {
      // A record is three lines: level, question, answer. Four records with levels 1, 2, 3, 1 and
      // four distinct answers are enough to pass; taking away the only level 2 or repeating an
      // answer is already an error in the table below.
      Write(std::string("dat/") + name,
            Lines({"4", "1", "?q1", "a1", "2", "?q2", "a2", "3", "?q3", "a3", "1", "?q4", "a4"}));
    }
    for (const char* name : {"true.dat", "false.dat", "time.dat"}) {
      // One remark per file is enough, since only a count below 1 or above the records present is
      // refused.
      Write(std::string("dat/") + name, Lines({"1", "\x84\x80\x81"}));
    }
  }

  // Checks the fixture's dat folder as it stands, so files must be written before the call. With
  // strict set, a warning alone also makes the status 1.
  ToolRun Check(bool strict = false) {
    return strict ? Run({"check", "--strict", Path("dat")}) : Run({"check", Path("dat")});
  }
};

TEST_F(CheckTest, AValidFolderPasses) {
  WriteValidFolder();
  // Strict, so that the base folder is shown to be free of warnings as well as errors; otherwise a
  // warning of its own could blur the later tests. The 16 is four subjects times four questions.
  const ToolRun run = Check(true);
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find("4 subjects, 16 questions"), std::string::npos) << run.out;
}

// The summary counts one thing without the plural's s, and several with it.
TEST_F(CheckTest, TheSummaryCountsOneRemarkAndSeveral) {
  WriteValidFolder();
  // Only false.dat gets a second remark, so one summary line holds both the singular and the
  // plural form.
  Write("dat/false.dat", Lines({"2", "\x84\x80\x81", "\x81\x80"}));
  const ToolRun run = Check();
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find("1 remark in true.dat, 2 remarks in false.dat, 1 remark in time.dat"),
            std::string::npos)
      << run.out;
  EXPECT_EQ(run.out.find("1 remarks"), std::string::npos) << run.out;
}

struct CheckErrorCase {
  const char* what;
  const char* file;     // below dat/
  const char* content;  // nullptr: the file is removed
  const char* place;    // the file named, below dat/
  int line;
  const char* message;
};

// The same records as in the valid question files, to be placed outside the content folder. With
// good content there, the linked file can be refused for its location and not for what it holds.
const std::string kFourQuestions =
    Lines({"4", "1", "?q1", "a1", "2", "?q2", "a2", "3", "?q3", "a3", "1", "?q4", "a4"});

const CheckErrorCase kCheckErrors[] = {
    {"subject index missing", "subject.dat", nullptr, "subject.dat", 0, "cannot be opened"},
    {"count not a number", "true.dat", "12x\r\nabc\r\n", "true.dat", 1, "not a number"},
    {"count out of range", "false.dat", "40000\r\nabc\r\n", "false.dat", 1, "outside"},
    {"count of 0", "time.dat", "0\r\nabc\r\n", "time.dat", 1, "the count is 0"},
    {"negative count", "time.dat", "-1\r\nabc\r\n", "time.dat", 1, "the count is -1"},
    {"no count at all", "true.dat", "", "true.dat", 1, "the count is 0"},
    {"count beyond the records", "subject.dat",
     "5\r\na.dat\r\nA\r\nb.dat\r\nB\r\nc.dat\r\nC\r\nd.dat\r\nD", "subject.dat", 1,
     "only 4 complete record"},
    {"count beyond the records of a question file", "b.dat", "2\r\n1\r\nq\r\na\r\n2\r\nq\r\n",
     "b.dat", 1, "only 1 complete record"},
    {"lines ending in LF alone", "true.dat", "2\nabc\ndef\n", "true.dat", 1,
     "the game needs CR LF"},
    // Titles that differ by a trailing space are different titles: no error.
    {"titles differing by a trailing space", "subject.dat",
     "4\r\na.dat\r\nA\r\nb.dat\r\nB\r\nc.dat\r\nC\r\nd.dat\r\nC \r\n5\r\n", "subject.dat", 1,
     nullptr},
    {"question file missing", "c.dat", nullptr, "subject.dat", 6, "is not in"},
    {"question file outside the folder", "subject.dat",
     "4\r\na.dat\r\nA\r\n../b.dat\r\nB\r\nc.dat\r\nC\r\nd.dat\r\nD\r\n", "subject.dat", 4,
     "outside the content folder"},
    {"empty question file name", "subject.dat",
     "4\r\na.dat\r\nA\r\nb.dat\r\nB\r\n\r\nC\r\nd.dat\r\nD\r\n", "subject.dat", 6, "empty"},
    {"level not a number", "a.dat", "2\r\n1\r\nq\r\na\r\n2x\r\nq\r\na\r\n", "a.dat", 5,
     "not a number"},
    {"no question of level 2", "d.dat",
     "4\r\n1\r\nq\r\na\r\n3\r\nq\r\nb\r\n1\r\nq\r\nc\r\n5\r\nq\r\nd\r\n", "d.dat", 1,
     "no question of level 2"},
    {"three different answers", "d.dat",
     "4\r\n1\r\nq\r\na\r\n2\r\nq\r\nb\r\n3\r\nq\r\nc\r\n3\r\nq\r\nc\r\n", "d.dat", 1,
     "3 different answer"},
    {"remarks missing", "time.dat", nullptr, "time.dat", 0, "cannot be opened"},
    // Where the game's passes over one file would see different records.
    {"blank line before the count of the subject index", "subject.dat",
     "\r\n4\r\na.dat\r\nA\r\nb.dat\r\nB\r\nc.dat\r\nC\r\nd.dat\r\nD\r\n", "subject.dat", 1,
     "blank line before the count (on line 2): the first subject draw reads record 1 from line 3, "
     "the later draws take line 1 as the count line and read record 1 from line 2"},
    {"blank line between question records", "b.dat",
     "4\r\n1\r\nq1\r\na1\r\n\r\n2\r\nq2\r\na2\r\n3\r\nq3\r\na3\r\n1\r\nq4\r\na4\r\n", "b.dat", 5,
     "blank line before record 2: the question pass passes it and reads record 2 from line 6, the "
     "wrong-answer pass reads record 2 from line 5 and takes line 7 as its answer instead of line "
     "8"},
    {"blank line before the count of a question file", "c.dat",
     "\r\n4\r\n1\r\nq1\r\na1\r\n2\r\nq2\r\na2\r\n3\r\nq3\r\na3\r\n1\r\nq4\r\na4\r\n", "c.dat", 1,
     "blank line before the count (on line 2): the question pass reads the records after the "
     "count, the wrong-answer pass after line 1"},
    {"question file linked from outside the folder", "subject.dat",
     "4\r\na.dat\r\nA\r\nb.dat\r\nB\r\nout/c.dat\r\nC\r\nd.dat\r\nD\r\n", "subject.dat", 6,
     "outside the content folder"},
};

TEST_F(CheckTest, EveryLimitOfTheFormatsIsAnErrorAtItsFileAndLine) {
  for (const auto& c : kCheckErrors) {
    SCOPED_TRACE(c.what);
    // Each row needs a fresh folder, or a file removed or changed by the row before would add
    // findings. Removing the tree deletes the link inside it, not the folder the link points to.
    fs::remove_all(folder / "dat");
    WriteValidFolder();
    fs::remove_all(folder / "elsewhere");
    fs::create_directories(folder / "elsewhere");
    Write("elsewhere/c.dat", kFourQuestions);
    // The name out/c.dat looks as if it lies below dat, but the link leads to elsewhere, so the
    // row that uses it passes only if links are resolved before the location is judged. The link
    // is there for every row, including the one that must pass, so its mere presence may not be a
    // finding.
    fs::create_directory_symlink(folder / "elsewhere", folder / "dat" / "out");
    if (c.content == nullptr) {
      fs::remove(folder / "dat" / c.file);
    } else {
      Write(std::string("dat/") + c.file, c.content);
    }
    const ToolRun run = Check();
    // The row without a message ends here, as there is no finding to look for.
    if (c.message == nullptr) {
      EXPECT_EQ(run.status, 0) << run.out;
      continue;
    }
    EXPECT_EQ(run.status, 1) << run.out;
    const std::string file = Path(std::string("dat/") + c.place);
    const std::string where = c.line > 0 ? file + ":" + std::to_string(c.line) : file;
    EXPECT_TRUE(HasLine(run.out, where + ": error: ", c.message)) << run.out;
  }
}

TEST_F(CheckTest, AStopOfTheContentLayerIsReportedAndTheCheckGoesOn) {
  WriteValidFolder();
  Write("dat/a.dat", "2\r\n1\r\nq\r\na\r\n2x\r\nq\r\na\r\n");
  Write("dat/b.dat", "2\r\n1\r\nq\r\na\r\n99999\r\nq\r\na\r\n");
  Write("dat/true.dat", "x\r\n");
  const ToolRun run = Check();
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find(Path("dat/a.dat") + ":5: error: "), std::string::npos) << run.out;
  EXPECT_NE(run.out.find(Path("dat/b.dat") + ":5: error: "), std::string::npos) << run.out;
  EXPECT_NE(run.out.find(Path("dat/true.dat") + ":1: error: "), std::string::npos) << run.out;
}

// Here the content is a std::string, not a pointer, because the rows are built by the helpers
// below and must own their text. When line is 0 the message is not read.
struct WarningCase {
  const char* what;
  const char* file;
  std::string content;
  int line;  // 0: no warning expected
  const char* message;
};

// Plain one-byte letters, so n is the length in bytes as well as in characters, and no letter
// causes a glyph warning of its own.
std::string Repeat(size_t n) {
  return std::string(n, 'x');
}

std::string SubjectsWithTitle(const std::string& title) {
  return Lines({"4", "a.dat", title, "b.dat", "B", "c.dat", "C", "d.dat", "D"});
}

std::string QuestionsWith(const std::string& question, const std::string& answer) {
  return Lines({"4", "1", "?q1", "a1", "2", "?q2", "a2", "3", question, answer, "1", "?q4", "a4"});
}

const WarningCase kWarnings[] = {
    {"title of 34 fits", "subject.dat", SubjectsWithTitle(Repeat(34)), 0, nullptr},
    {"title of 35 runs into the odds", "subject.dat", SubjectsWithTitle(Repeat(35)), 3,
     "odds column"},
    {"title of 78 cannot be centred", "subject.dat", SubjectsWithTitle(Repeat(78)), 3, "centre"},
    {"question of 76 fits", "b.dat", QuestionsWith(Repeat(76), "a3"), 0, nullptr},
    {"question of 77 runs off the left edge", "b.dat", QuestionsWith(Repeat(77), "a3"), 9,
     "left edge"},
    {"answer of 62 fits", "b.dat", QuestionsWith("?q3", Repeat(62)), 0, nullptr},
    {"answer of 63 runs off the left edge", "b.dat", QuestionsWith("?q3", Repeat(63)), 10,
     "answer row"},
    {"remark of 77 fits", "false.dat", Lines({"1", Repeat(77)}), 0, nullptr},
    {"remark of 78 is wider than the screen", "false.dat", Lines({"2", "ok", Repeat(78)}), 3,
     "wider than the screen"},
    {"byte without a glyph", "time.dat", Lines({"1", "\x80\xCD"}), 2, "0xCD"},
};

TEST_F(CheckTest, TextsThatDoNotFitTheScreenWarnAndFailOnlyWhenStrict) {
  for (const auto& c : kWarnings) {
    SCOPED_TRACE(c.what);
    fs::remove_all(folder / "dat");
    WriteValidFolder();
    Write(std::string("dat/") + c.file, c.content);
    const ToolRun run = Check();
    // A warning alone leaves the status at 0 without --strict, so this holds for every row; only
    // the strict run separates the rows that fit from those that do not.
    EXPECT_EQ(run.status, 0) << run.out;
    const ToolRun strict = Check(true);
    if (c.line == 0) {
      // Searches the whole output, so a clean run may not print the word even in a summary.
      EXPECT_EQ(run.out.find("warning"), std::string::npos) << run.out;
      EXPECT_EQ(strict.status, 0);
      continue;
    }
    const std::string where = Path(std::string("dat/") + c.file) + ":" + std::to_string(c.line);
    EXPECT_TRUE(HasLine(run.out, where + ": warning: ", c.message)) << run.out;
    EXPECT_EQ(strict.status, 1);
  }
}

TEST_F(CheckTest, RecordsAfterTheCountedOnesAreNeverRead) {
  WriteValidFolder();
  Write("dat/true.dat", Lines({"1", "\x80", "2x", "\xCD\xCD"}));
  const ToolRun run = Check(true);
  EXPECT_EQ(run.status, 0) << run.out;
}

TEST_F(CheckTest, ALastLineWithoutLineEndIsARecordAndAnEmptyEndIsNot) {
  WriteValidFolder();
  Write("dat/true.dat", "1\r\n\x80\x81");          // no CR LF after the only remark
  Write("dat/false.dat", "2\r\n\x80\r\n");         // nothing after the last CR LF
  Write("dat/time.dat", "1\r\n\x80\x1A\x81\r\n");  // Ctrl-Z ends the content mid-line
  const ToolRun run = Check(true);
  // The failure must come from false.dat alone: it counts 2 but has one remark, because the empty
  // rest after the last CR LF is no record. The other two files may not have a line of their own
  // in the output.
  EXPECT_EQ(run.status, 1);
  EXPECT_FALSE(HasLine(run.out, Path("dat/true.dat"), "")) << run.out;
  EXPECT_FALSE(HasLine(run.out, Path("dat/time.dat"), "")) << run.out;
  EXPECT_TRUE(HasLine(run.out, Path("dat/false.dat") + ":1: error: ", "only 1 complete"))
      << run.out;
}

// The executable itself: status 2 for a wrong command line, 1 for errors, 0 when clean; the
// findings of check on standard output.
std::pair<int, std::string> RunTool(const std::string& arguments) {
  // The macro must be a string literal with the path of the built tool. The shell splits the
  // command at spaces, so arguments arrive as separate words, and standard error is dropped so
  // that only standard output is compared.
  const std::string command = std::string(HIMUR_CONTENT_TOOL) + " " + arguments + " 2>/dev/null";
  FILE* pipe = ::popen(command.c_str(), "r");
  std::string out;
  char buffer[4096];
  size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  // Closing waits for the tool to end and gives its wait status, not its exit code. The output is
  // read to the end first, so the tool is not cut off while still writing.
  const int status = ::pclose(pipe);
  // The exit code is only meaningful after a normal exit; a tool ended by a signal gives -1, which
  // matches none of the expected statuses.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

// Sources where a .dat folder is wanted, and a name that names nothing, are one error each
// that says what they are (and, for sources, the build that makes them .dat files).
TEST_F(CheckTest, SourcesAndMissingFilesAreOneErrorThatSaysWhatTheyAre) {
  WriteValidSource("src");
  Write("quiz.csv", "נושא,רמה,שאלה,תשובה\r\nערים,1,מהי בירת צרפת?,פריז\r\n");
  Write("quiz.tsv", "נושא\tרמה\tשאלה\tתשובה\r\nערים\t1\tמהי בירת צרפת?\tפריז\r\n");
  struct Case {
    std::vector<std::string> command;
    std::string named;  // the path the one error stands at
    std::string says;
  };
  // The wording depends on both command and name. Commands that read .dat folders say "not a
  // folder" for any missing name, even missing.xlsx. For build and preview, a missing name with a
  // spreadsheet extension gives "no such file or folder", while a bare name gives "not a folder".
  const Case cases[] = {
      {{"check", Path("src")},
       Path("src"),
       "holds sources, not the game's .dat files: build them first with himur-content build " +
           Path("src") + " OUT"},
      {{"show", Path("src")}, Path("src"), "holds sources"},
      {{"export", Path("src"), Path("out.csv")}, Path("src"), "holds sources"},
      {{"check", Path("quiz.csv")},
       Path("quiz.csv"),
       "a spreadsheet of sources, not a folder of the game's .dat files: build it first with "
       "himur-content build " +
           Path("quiz.csv") + " OUT"},
      {{"check", Path("missing")}, Path("missing"), "not a folder"},
      {{"build", Path("missing"), Path("out")}, Path("missing"), "not a folder"},
      {{"build", Path("missing.xlsx"), Path("out")},
       Path("missing.xlsx"),
       "no such file or folder"},
      {{"preview", Path("missing"), Path("out")}, Path("missing"), "not a folder"},
      // Every kind of input: a spreadsheet of sources, and a name of each kind naming nothing.
      {{"show", Path("quiz.tsv")}, Path("quiz.tsv"), "a spreadsheet of sources"},
      {{"export", Path("quiz.tsv"), Path("out.csv")}, Path("quiz.tsv"), "a spreadsheet of sources"},
      {{"check", Path("missing.ods")}, Path("missing.ods"), "not a folder"},
      {{"show", Path("missing.csv")}, Path("missing.csv"), "not a folder"},
      {{"export", Path("missing.xlsx"), Path("out.csv")}, Path("missing.xlsx"), "not a folder"},
      {{"build", Path("missing.tsv"), Path("out")}, Path("missing.tsv"), "no such file or folder"},
      {{"preview", Path("missing.ods"), Path("out")},
       Path("missing.ods"),
       "no such file or folder"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command[0] + " " + c.command[1]);
    std::vector<const char*> argv{"himur-content"};
    // The loop variable must be a reference: argv keeps pointers into the strings of the case, and
    // a copy would be gone before the call.
    for (const auto& word : c.command) argv.push_back(word.c_str());
    std::ostringstream out;
    std::ostringstream err;
    // Status 1 and not 2, because the command line is well formed and only the input it names is
    // wrong.
    EXPECT_EQ(RunCommandLine(static_cast<int>(argv.size()), argv.data(), out, err), 1);
    const std::string all = out.str() + err.str();
    EXPECT_TRUE(HasLine(all, c.named + ": error: ", c.says)) << all;
    // The closing count shows that the one mistake was not followed by further errors, such as one
    // for each .dat file not found.
    EXPECT_TRUE(HasLine(all, "1 error(s)", "")) << all;
  }
}

TEST_F(CheckTest, TheExecutableEndsWithTheRightStatus) {
  WriteValidFolder();
  EXPECT_EQ(RunTool("").first, 2);
  EXPECT_EQ(RunTool("frobnicate x").first, 2);
  EXPECT_EQ(RunTool("check --bogus " + Path("dat")).first, 2);
  EXPECT_EQ(RunTool("check " + Path("dat")).first, 0);
  // Written only after the clean run above, so the same command goes from status 0 to 1 through
  // this one bad count.
  Write("dat/a.dat", "1x\r\n");
  const auto [status, out] = RunTool("check " + Path("dat"));
  EXPECT_EQ(status, 1);
  EXPECT_NE(out.find(Path("dat/a.dat") + ":1: error: "), std::string::npos) << out;
}

}  // namespace
}  // namespace himur::content::testing
