// Right-aligned drawing of texts and the banner lines.
#include "screen/draw_text.h"

#include <gtest/gtest.h>

#include "game_fixture.h"
#include "screen/banner_texts.h"
#include "screen_check.h"
#include "text/cp862.h"
#include "text/screen_reading.h"

namespace himur::testing {
namespace {

class DrawTextTest : public GameTest {
 protected:
  void SetUp() override { platform.InitGraph(); }
};

TEST_F(DrawTextTest, EmptyTextDrawsNothingYetLeavesColourSeven) {
  platform.SetColor(15);
  DrawRightAligned(platform, 300, 100, HebrewText());
  EXPECT_EQ(platform.Screen().DrawColour(), 7);
  EXPECT_TRUE(RegionIs(platform.Screen(), 0, 0, 639, 479, 0));
}

TEST_F(DrawTextTest, LastCellStartsAtTheGivenX) {
  DrawRightAligned(platform, 100, 50, HebrewText("A"));
  EXPECT_TRUE(TextAt(platform.Screen(), 100, 50, HebrewText("A")));
  DrawRightAligned(platform, 500, 200, Cp862("?ךמש המ :1 ןקחש"));
  EXPECT_TRUE(TextAt(platform.Screen(), 388, 200, Cp862("?ךמש המ :1 ןקחש")));
}

TEST_F(DrawTextTest, TextRunningOffTheLeftEdgeKeepsItsVisiblePart) {
  std::string long_text(255, 'W');
  long_text.back() = 'E';
  DrawRightAligned(platform, 600, 10, HebrewText(long_text));
  // 255 cells end at 607 and begin at -1432; the last 76 cells are visible.
  EXPECT_TRUE(TextAt(platform.Screen(), 600, 10, HebrewText("E")));
  EXPECT_TRUE(TextAt(platform.Screen(), 0, 10, HebrewText(std::string(75, 'W'))));
}

// What is drawn is offered to screen readers as drawn, and a reader hears it in reading
// order; an empty text offers nothing.
TEST_F(DrawTextTest, DrawnTextsAreOfferedToReadersInReadingOrder) {
  DrawRightAligned(platform, 500, 200, Cp862("?ךמש המ :1 ןקחש"));
  DrawRightAligned(platform, 300, 100, HebrewText());
  DrawRightAligned(platform, 200, 80, HebrewText("1:3"));
  ASSERT_EQ(platform.OfferedTexts().size(), 2u);
  EXPECT_EQ(ScreenReadingUtf8(platform.OfferedTexts()[0]), "שחקן 1: מה שמך?");
  EXPECT_EQ(ScreenReadingUtf8(platform.OfferedTexts()[1]), "1:3");
  // The banner, the same on every screen that shows it, is drawn without being offered.
  DrawBanner(platform, kTitleLine, kWebAddressLine);
  EXPECT_EQ(platform.OfferedTexts().size(), 2u);
}

TEST_F(DrawTextTest, BannerLinesStandAtTheirPlaces) {
  ASSERT_EQ(kTitleLine.size(), 47u);
  ASSERT_EQ(kWebAddressLine.size(), 32u);
  DrawBanner(platform, kTitleLine, kWebAddressLine);
  EXPECT_TRUE(TextAt(platform.Screen(), 132, 400, kTitleLine));
  EXPECT_TRUE(TextAt(platform.Screen(), 52, 420, kWebAddressLine));
}

}  // namespace
}  // namespace himur::testing
