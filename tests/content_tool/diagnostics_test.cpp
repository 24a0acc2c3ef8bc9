// The messages of a run: a flood of them from one file is cut to a screenful with a count of
// the rest, while every file keeps its own and the counts stay whole.
#include "messages/diagnostics.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace himur::content {
namespace {

TEST(DiagnosticsTest, EachFileShowsAScreenfulOfEachSeverityAndCountsTheRest) {
  Diagnostics diagnostics;
  constexpr int kFlood = 1000;
  for (int row = kFlood; row >= 1; --row) {
    diagnostics.Error(CellPlace("flood.xlsx", "s", row, 5),
                      Message::Verbatim("this cell lies outside the table"));
  }
  diagnostics.Warning({"flood.xlsx", 0}, Message::Verbatim("a warning of its own"));
  diagnostics.Error({"other.txt", 3}, Message::Verbatim("an error of another file"));
  EXPECT_EQ(diagnostics.ErrorCount(), size_t{kFlood} + 1);
  EXPECT_EQ(diagnostics.WarningCount(), 1u);

  std::ostringstream printed;
  diagnostics.Print(printed);
  std::istringstream lines(printed.str());
  std::vector<std::string> all;
  for (std::string line; std::getline(lines, line);) all.push_back(line);
  // The first met of the flood by place, its warning, the count, then the other file.
  ASSERT_EQ(all.size(), kShownPerFile + 4) << printed.str();
  EXPECT_EQ(all[0], "flood.xlsx: warning: a warning of its own");
  EXPECT_EQ(all[1],
            "flood.xlsx: sheet \"s\", row 981, column E: error: this cell lies outside the "
            "table");
  EXPECT_EQ(all[kShownPerFile + 1], "flood.xlsx: error: ... and 980 more errors in this file");
  EXPECT_EQ(all[kShownPerFile + 2], "other.txt:3: error: an error of another file");
  EXPECT_EQ(all[kShownPerFile + 3], "1001 error(s), 1 warning(s)");
}

// Many files with a few messages each: the run keeps kShownInAll in all, and one closing line
// counts the rest and names the files with most of them, while the count line counts all.
TEST(DiagnosticsTest, AWholeRunShowsAtMostItsShareAndNamesTheFilesWithMostLeftOut) {
  Diagnostics diagnostics;
  constexpr int kFiles = 1000;
  for (int file = 1; file <= kFiles; ++file) {
    const std::string name = "subjects/s" + std::to_string(10000 + file) + ".txt";
    for (int line = 1; line <= 3; ++line) {
      diagnostics.Error({name, line}, Message::Verbatim("not a question"));
    }
  }
  // A file that floods after the cut is among the named, and is counted whole.
  for (int line = 1; line <= 50; ++line) {
    diagnostics.Warning({"late.csv", line}, Message::Verbatim("odd"));
  }
  EXPECT_EQ(diagnostics.All().size(), kShownInAll);
  std::ostringstream printed;
  diagnostics.Print(printed);
  std::istringstream lines(printed.str());
  std::vector<std::string> all;
  for (std::string line; std::getline(lines, line);) all.push_back(line);
  ASSERT_EQ(all.size(), kShownInAll + 2) << printed.str();
  EXPECT_EQ(all[0], "subjects/s10001.txt:1: error: not a question");
  // 3000 errors and 50 warnings met, 200 errors kept (two of the 67th file's three); the
  // files with most left out, most first and then by name.
  EXPECT_EQ(all[kShownInAll],
            "error: ... and 2850 more messages left out in all, most of them in late.csv (50), "
            "subjects/s10068.txt (3), subjects/s10069.txt (3), subjects/s10070.txt (3), "
            "subjects/s10071.txt (3)")
      << all[kShownInAll];
  EXPECT_EQ(all.back(), "3000 error(s), 50 warning(s)");
}

// The cut is made in the language of the run: the line that counts the rest is worded in it,
// and so is the closing count, which counts them all.
TEST(DiagnosticsTest, TheCountOfTheRestIsWordedInTheLanguageOfTheRun) {
  Diagnostics diagnostics(Language::kHebrew);
  for (size_t i = 0; i < kShownPerFile + 5; ++i) {
    diagnostics.Warning({"quiz.csv", static_cast<int>(i) + 1}, Message::Verbatim("w"));
  }
  std::ostringstream printed;
  diagnostics.Print(printed);
  const std::string text = printed.str();
  EXPECT_NE(text.find("\nquiz.csv: אזהרה: ... ועוד אזהרות בקובץ הזה: 5\n"), std::string::npos)
      << text;
  EXPECT_TRUE(text.ends_with("\nשגיאות: 0, אזהרות: 25\n")) << text;
}

}  // namespace
}  // namespace himur::content
