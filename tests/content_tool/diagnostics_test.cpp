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
