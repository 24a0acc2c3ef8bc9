// The tool's messages in Hebrew: every kind (error, warning, note, the closing count and the
// commands' own lines) translated, with the place in the shape of the English one; the
// executable choosing its language from the environment.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "messages/diagnostics.h"
#include "sheets/spreadsheet_file.h"
#include "tool_fixture.h"

namespace himur::content::testing {
namespace {

class HebrewMessagesTest : public ToolTest {
 protected:
  ToolRun RunInHebrew(std::initializer_list<std::string> arguments) {
    return Run(arguments, Language::kHebrew);
  }

  // True when `output` holds `line` as a whole line.
  static bool HasWholeLine(const std::string& output, const std::string& line) {
    return ("\n" + output).find("\n" + line + "\n") != std::string::npos;
  }
};

TEST_F(HebrewMessagesTest, EveryKindOfMessageIsHebrewAndItsPlaceKeepsItsShape) {
  // A sheet of a workbook, a CSV file without sheets, and a source folder.
  Diagnostics written;
  WriteSpreadsheet(folder / "quiz.xlsx",
                   {{{"גאוגרפיה",
                      {{1, {{1, "רמה"}, {2, "שאלה"}, {3, "תשובה"}}},
                       {2, {{1, "1", true}, {2, "Café?"}, {3, "פריז"}}}}}}},
                   written);
  ASSERT_EQ(written.ErrorCount(), 0u);
  Write("quiz.csv", "נושא,רמה,שאלה,תשובה\r\nערים,א,מהי בירת צרפת?,פריז\r\n");
  WriteValidSource("src");
  Write("src/subjects/a.txt", Read("src/subjects/a.txt") + "4) מהי בירת יפן?\n= טוקיו\n");
  Write("src/remarks/true.txt", "כל־הכבוד!\nנכון־מאוד.\n");

  const struct {
    const char* what;
    std::vector<std::string> arguments;  // of build: the source, the output folder
    std::string line;                    // a whole line of the standard error
  } cases[] = {
      {"an error in a cell of a sheet",
       {"quiz.xlsx", "out"},
       Path("quiz.xlsx") +
           ": גיליון \"גאוגרפיה\", שורה 2, עמודה B: שגיאה: שאלה: לא ניתן להציג את התו U+00E9 "
           "(é): בגופן יש רק מעט אותיות לטיניות עם סימנים (כמו á); כתבו \"e\""},
      {"an error in a cell of a CSV file",
       {"quiz.csv", "out"},
       Path("quiz.csv") + ": שורה 2, עמודה B: שגיאה: הרמה א אינה מספר שלם בין מינוס 32768 ל-32767 "
                          "ואינה אחת המילים קל, בינוני, קשה (easy, medium, hard)"},
      {"a note at a file",
       {"quiz.csv", "out"},
       Path("quiz.csv") + ": לידיעה: מספר הכותרות השונות הוא רק 1: המשחק מציע את כולן בכל תור, "
                          "כל אחת בשורה משלה, במקום ארבעה נושאים; חבילה כזאת צריכה את הגרסה "
                          "הזאת של המשחק (גרסה ישנה יותר נעצרת בה עם קוד יציאה 150)"},
      {"a note of a spreadsheet",
       {"quiz.csv", "out"},
       Path("quiz.csv") + ": לידיעה: אין הערות בעמודה \"נכון\": true.dat מקבל את ההערות של "
                          "חבילת הדוגמה (content/remarks/true.txt)"},
      {"the count", {"quiz.csv", "out"}, "שגיאות: 1, אזהרות: 0"},
      {"nothing written", {"quiz.csv", "out"}, Path("out") + ": לא נכתב"},
      {"a warning at a line",
       {"src", "dat"},
       Path("src/subjects/a.txt") +
           ":12: אזהרה: רמה 4: השאלה לעולם אינה נשאלת (המשחק שואל ברמות 1, 2 ו-3); התשובה "
           "שלה משמשת רק כתשובה שגויה"},
      {"a note listing lines",
       {"src", "dat"},
       Path("src/remarks/true.txt") + ":1: לידיעה: הומרו לגופן של המשחק: מקף (־) ל-\"-\" "
                                      "בשורות 1 ו-2"},
      {"the count with a warning", {"src", "dat"}, "שגיאות: 0, אזהרות: 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ToolRun run = RunInHebrew({"build", Path(c.arguments[0]), Path(c.arguments[1])});
    EXPECT_TRUE(HasWholeLine(run.err, c.line)) << run.err;
  }
}

TEST_F(HebrewMessagesTest, TheCommandsSayWhatTheyDidInHebrew) {
  WriteValidSource("src");
  // The summary puts the file's name before its count, as Hebrew reads.
  const ToolRun built = RunInHebrew({"build", Path("src"), Path("dat")});
  ASSERT_EQ(built.status, 0) << built.err;
  const std::string summary =
      "נושאים: 4, שאלות: 16, הערות ב-true.dat: 2, הערות ב-false.dat: 1, הערות ב-time.dat: 1";
  EXPECT_EQ(built.out, Path("dat") + ": " + summary + "\n");
  EXPECT_EQ(RunInHebrew({"check", Path("dat")}).out, Path("dat") + ": " + summary + ", תקין\n");

  const ToolRun shown = RunInHebrew({"show", Path("dat")});
  EXPECT_TRUE(shown.out.starts_with("# subject.dat, נושא 1: a.dat\ntitle: גאוגרפיה\n"))
      << shown.out;

  const ToolRun wrong = RunInHebrew({"check", "--bogus", Path("dat")});
  EXPECT_EQ(wrong.status, 2);
  EXPECT_TRUE(wrong.err.starts_with("אפשרות לא מוכרת: --bogus\nשימוש: himur-content build "))
      << wrong.err;

  // The preview's page words its headings and places in Hebrew, right to left.
  const ToolRun preview = RunInHebrew({"preview", Path("dat"), Path("preview")});
  ASSERT_EQ(preview.status, 0) << preview.err;
  EXPECT_EQ(preview.out, Path("preview/index.html") + ": 21 מסכים\n");
  const std::string page = Read("preview/index.html");
  EXPECT_NE(page.find("<h1 dir=\"rtl\">preview: 21 מסכים</h1>"), std::string::npos) << page;
  EXPECT_NE(page.find("<div class=\"heading\" dir=\"rtl\">שאלה 1 מתוך a.dat, רמה 1, התשובה "
                      "הנכונה בשורה 1</div>"),
            std::string::npos)
      << page;
}

// The executable as a shell runs it, with `environment` before it; its status and both
// output streams.
ToolRun RunExecutable(const std::string& environment, const std::string& arguments) {
  const std::string command = "env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG " + environment +
                              " " + HIMUR_CONTENT_TOOL + " " + arguments + " 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  std::string out;
  char buffer[4096];
  size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  const int status = ::pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out, {}};
}

TEST_F(HebrewMessagesTest, TheExecutableSpeaksTheLanguageTheEnvironmentNames) {
  const std::string missing = Path("missing");
  const std::string hebrew = missing + ": שגיאה: אינו תיקייה";
  const std::string english = missing + ": error: not a folder";
  const struct {
    const char* environment;
    const std::string& line;
  } cases[] = {
      {"LANGUAGE=he", hebrew},
      {"LANG=he_IL.UTF-8", hebrew},
      {"LANGUAGE=fr:he_IL LANG=en_US.UTF-8", hebrew},  // the first language it speaks
      {"LC_ALL=he_IL.UTF-8 LANG=C", hebrew},
      {"", english},
      {"LANGUAGE=xx", english},  // a language it does not speak
      {"LANGUAGE=en:he", english},
      {"LC_ALL=C LANG=he_IL.UTF-8", english},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.environment);
    const ToolRun run = RunExecutable(c.environment, "check " + missing);
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(HasWholeLine(run.out, c.line)) << run.out;
  }
}

}  // namespace
}  // namespace himur::content::testing
