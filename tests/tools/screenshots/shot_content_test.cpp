// The visual order of the screenshot content: Hebrew reversed, digit and Latin runs kept in
// their order, brackets mirrored.
#include "shot_content.h"

#include <gtest/gtest.h>

#include <string>

namespace himur::screenshots {
namespace {

TEST(ShotContentTest, VisualOrderOfMixedLines) {
  const struct {
    const char* logical;
    std::string visual;
  } cases[] = {
      {"אבג", "\x82\x81\x80"},
      {"מה?", "?\x84\x8E"},
      {"100 מעלות", "\x9A\x85\x8C\x92\x8E 100"},
      {"מ-100", "100-\x8E"},
      {"שסמלו Fe?", "?Fe \x85\x8C\x8E\x91\x99"},
      {"(א)", "(\x80)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.logical);
    EXPECT_EQ(VisualCp862(c.logical), c.visual);
  }
}

TEST(ShotContentTest, RefusesWhatCp862CannotHold) {
  EXPECT_THROW(VisualCp862("caf\xC3\xA9"), std::invalid_argument);
}

}  // namespace
}  // namespace himur::screenshots
