// The hostile spreadsheets of the test support, each built by the tool: it ends with one clear
// error that names the file (a flood of errors with a screenful), and writes nothing. Under the
// sanitizers of the test build, the counters that would overflow are checked too.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace himur::content::testing
