// The hostile spreadsheets of the test support, each built by the tool: it ends with one clear
// error that names the file (a flood of errors with a screenful), and writes nothing. Under the
// sanitizers of the test build, the counters that would overflow are checked too.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "hostile_sheets.h"
#include "messages/diagnostics.h"
#include "tool_fixture.h"

namespace himur::testing {

// A shape is shown by its name in the test's name and messages.
void PrintTo(const HostileSheet& sheet, std::ostream* out) {
  *out << sheet.name;
}

}  // namespace himur::testing

namespace himur::content::testing {
namespace {

using himur::testing::HostileSheet;
using himur::testing::HostileSheets;

class HostileSheetTest : public ToolTest, public ::testing::WithParamInterface<HostileSheet> {};

TEST_P(HostileSheetTest, EndsWithOneClearError) {
  const HostileSheet& sheet = GetParam();
  Write(sheet.file, sheet.bytes());
  const ToolRun run = Run({"build", Path(sheet.file), Path("out")});
  EXPECT_EQ(run.status, 1);
  EXPECT_FALSE(std::filesystem::exists(folder / "out"));
  const std::vector<std::string> errors = ErrorLines(run.err);
  ASSERT_FALSE(errors.empty()) << run.err;
  EXPECT_TRUE(errors.front().starts_with(Path(sheet.file) + ": ")) << run.err;
  EXPECT_NE(errors.front().find(sheet.words), std::string::npos) << run.err;
  if (sheet.errorsShown == 1) {
    EXPECT_EQ(errors.size(), 1u) << run.err;
    EXPECT_TRUE(HasLine(run.err, "1 error(s)", "")) << run.err;
  } else {
    // The first of them, then the count of the others.
    ASSERT_EQ(errors.size(), kShownPerFile + 1) << run.err;
    EXPECT_TRUE(
        HasLine(errors.back(), Path(sheet.file) + ": error: ... and ", " more errors in this file"))
        << errors.back();
  }
  EXPECT_LT(run.err.size(), size_t{8} << 10);
}

INSTANTIATE_TEST_SUITE_P(Shapes, HostileSheetTest, ::testing::ValuesIn(HostileSheets()),
                         [](const ::testing::TestParamInfo<HostileSheet>& info) {
                           return std::string(info.param.name);
                         });

// A source folder of 2,000 subject files of one bad line each: the run prints its share of
// messages, then one line with the rest, whatever the number of files.
using ManyFilesTest = ToolTest;

TEST_F(ManyFilesTest, AFloodOfFilesPrintsAScreenfulInAll) {
  WriteValidSource("src");
  for (int file = 0; file < 2000; ++file) {
    Write("src/subjects/s" + std::to_string(10000 + file) + ".txt", "no question here\r\n");
  }
  const ToolRun run = Run({"build", Path("src"), Path("out")});
  EXPECT_EQ(run.status, 1);
  const auto lines = static_cast<size_t>(std::count(run.err.begin(), run.err.end(), '\n'));
  EXPECT_LE(lines, kShownInAll + 3) << run.err.substr(0, 2000);
  EXPECT_TRUE(HasLine(run.err, "error: ... and ", "more messages left out in all, most of them in"))
      << run.err.substr(run.err.size() > 2000 ? run.err.size() - 2000 : 0);
  EXPECT_LT(run.err.size(), size_t{64} << 10);
}

}  // namespace
}  // namespace himur::content::testing
