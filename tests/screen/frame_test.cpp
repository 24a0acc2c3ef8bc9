// The frame's ten bands, the blanked playfield, the scoreboard's rings, header and rows, and
// the drawing state left for the steps that follow.
#include <gtest/gtest.h>

#include <algorithm>

#include "game_fixture.h"
#include "screen_check.h"
#include "text/cp862.h"

namespace himur::testing {
namespace {

constexpr HebrewText kHeader = Cp862("דוקינ            ןקחשה םש");
constexpr uint8_t kWhite = 15;

class FrameTest : public GameTest {
 protected:
  void SetUp() override {
    platform.InitGraph();
    // A white screen shows every pixel the frame paints, and every one it leaves alone.
    platform.SetFillStyle(1, kWhite);
    platform.Bar(0, 0, 639, 479);
  }
  const Framebuffer& Screen() const { return platform.Screen(); }
};

TEST_F(FrameTest, TenBandsInTheirColoursAroundTheEdge) {
  game->DrawFrame();
  for (int i = 1; i <= 10; ++i) {
    SCOPED_TRACE(i);
    const auto colour = static_cast<uint8_t>(i);
    // Rectangle 1 reaches one pixel past the right and bottom edges.
    const int right = std::min(641 - i, 639);
    const int bottom = std::min(481 - i, 479);
    EXPECT_TRUE(RegionIs(Screen(), i, i, i, bottom, colour)) << "left band";
    EXPECT_TRUE(RegionIs(Screen(), i, i, right, i, colour)) << "top band";
    if (i >= 2) {
      EXPECT_TRUE(RegionIs(Screen(), 641 - i, i, 641 - i, 481 - i, colour)) << "right band";
      EXPECT_TRUE(RegionIs(Screen(), i, 481 - i, 641 - i, 481 - i, colour)) << "bottom band";
    }
  }
  // Rectangle 10 shows twice on the right and at the bottom, where the black inside stops.
  EXPECT_TRUE(RegionIs(Screen(), 630, 10, 631, 471, 10));
  EXPECT_TRUE(RegionIs(Screen(), 10, 470, 631, 471, 10));
  // Column 0 and row 0 are never painted.
  EXPECT_TRUE(RegionIs(Screen(), 0, 0, 0, 479, kWhite));
  EXPECT_TRUE(RegionIs(Screen(), 0, 0, 639, 0, kWhite));
}

TEST_F(FrameTest, InsideIsBlankedAroundTheScoreboardBox) {
  game->DrawFrame();
  EXPECT_TRUE(RegionIs(Screen(), 11, 11, 629, 200, 0));
  EXPECT_TRUE(RegionIs(Screen(), 11, 320, 629, 469, 0));
  EXPECT_TRUE(RegionIs(Screen(), 11, 201, 20, 319, 0));
  EXPECT_TRUE(RegionIs(Screen(), 250, 201, 629, 319, 0));
}

TEST_F(FrameTest, ScoreboardHasFourRingsAroundABlackBox) {
  game->DrawFrame();
  const uint8_t ringColours[] = {6, 8, 10, 12};
  for (int i = 1; i <= 4; ++i) {
    SCOPED_TRACE(i);
    const uint8_t colour = ringColours[i - 1];
    EXPECT_TRUE(RegionIs(Screen(), 20 + i, 200 + i, 250 - i, 200 + i, colour)) << "top";
    EXPECT_TRUE(RegionIs(Screen(), 20 + i, 320 - i, 250 - i, 320 - i, colour)) << "bottom";
    EXPECT_TRUE(RegionIs(Screen(), 20 + i, 200 + i, 20 + i, 320 - i, colour)) << "left";
    EXPECT_TRUE(RegionIs(Screen(), 250 - i, 200 + i, 250 - i, 320 - i, colour)) << "right";
  }
}

TEST_F(FrameTest, EmptyScoreboardShowsOnlyTheHeader) {
  // Leftover names and balances in the slots are never shown while playerCount is 0.
  game->state.playerCount = 0;
  game->state.playerNames[1] = Cp862("ינד");
  game->state.balances[1] = 1000;
  game->DrawFrame();
  EXPECT_TRUE(RightAlignedTextAt(Screen(), 230, 220, kHeader));
  EXPECT_TRUE(TextAt(Screen(), 38, 220, kHeader));
  EXPECT_TRUE(RegionIs(Screen(), 25, 205, 245, 219, 0));
  EXPECT_TRUE(RegionIs(Screen(), 25, 228, 245, 315, 0));
  EXPECT_TRUE(RegionIs(Screen(), 25, 220, 37, 227, 0));
  EXPECT_TRUE(RegionIs(Screen(), 238, 220, 245, 227, 0));
}

TEST_F(FrameTest, FourPlayersWithLongestNameAndBalance) {
  const HebrewText fifteen = Cp862("ףץתשרקצפעסנמלכי");
  ASSERT_EQ(fifteen.size(), 15u);
  game->state.playerCount = 4;
  game->state.playerNames[1] = fifteen;
  game->state.playerNames[2] = Cp862("הנח");
  game->state.playerNames[3] = Cp862("ילא");
  game->state.playerNames[4] = HebrewText();
  game->state.balances[1] = 999999;
  game->state.balances[2] = 1;
  game->state.balances[3] = 1000;
  game->state.balances[4] = 42;
  game->DrawFrame();

  EXPECT_TRUE(RightAlignedTextAt(Screen(), 230, 220, kHeader));
  // Row 1: the 15-letter name's row is 18 cells from x 94; six digits from x 40.
  EXPECT_TRUE(TextAt(Screen(), 94, 240, HebrewText(fifteen).Append(" .1")));
  EXPECT_TRUE(TextAt(Screen(), 40, 240, HebrewText("999999")));
  EXPECT_TRUE(RegionIs(Screen(), 25, 240, 39, 247, 0));
  EXPECT_TRUE(RegionIs(Screen(), 88, 240, 93, 247, 0));
  EXPECT_TRUE(RegionIs(Screen(), 238, 240, 245, 247, 0));
  // Rows 2 to 4, 20 pixels apart; the smallest balance is one cell at x 80.
  EXPECT_TRUE(RightAlignedTextAt(Screen(), 230, 260, Cp862("הנח .2")));
  EXPECT_TRUE(TextAt(Screen(), 80, 260, HebrewText("1")));
  EXPECT_TRUE(RegionIs(Screen(), 25, 260, 79, 267, 0));
  EXPECT_TRUE(RightAlignedTextAt(Screen(), 230, 280, Cp862("ילא .3")));
  EXPECT_TRUE(RightAlignedTextAt(Screen(), 80, 280, HebrewText("1000")));
  EXPECT_TRUE(TextAt(Screen(), 214, 300, HebrewText(" .4")));
  EXPECT_TRUE(RegionIs(Screen(), 88, 300, 213, 307, 0));
  EXPECT_TRUE(RightAlignedTextAt(Screen(), 80, 300, HebrewText("42")));
  // Nothing between the rows nor below the last one.
  for (const int gapTop : {228, 248, 268, 288}) {
    EXPECT_TRUE(RegionIs(Screen(), 25, gapTop, 245, gapTop + 11, 0)) << gapTop;
  }
  EXPECT_TRUE(RegionIs(Screen(), 25, 308, 245, 315, 0));
}

TEST_F(FrameTest, RowsFollowPlayerCountAfterARemoval) {
  game->state.playerCount = 2;
  game->state.playerNames[1] = Cp862("ינד");
  game->state.playerNames[2] = Cp862("הנח");
  game->state.playerNames[3] = Cp862("הנח");  // the leftover copy after a removal
  game->state.balances[1] = 500;
  game->state.balances[2] = 2500;
  game->state.balances[3] = 2500;
  game->DrawFrame();
  EXPECT_TRUE(RightAlignedTextAt(Screen(), 230, 240, Cp862("ינד .1")));
  EXPECT_TRUE(RightAlignedTextAt(Screen(), 80, 240, HebrewText("500")));
  EXPECT_TRUE(RightAlignedTextAt(Screen(), 230, 260, Cp862("הנח .2")));
  EXPECT_TRUE(RightAlignedTextAt(Screen(), 80, 260, HebrewText("2500")));
  EXPECT_TRUE(RegionIs(Screen(), 25, 268, 245, 315, 0));
}

TEST_F(FrameTest, LeavesSolidBlackFillAndColourSeven) {
  for (const int16_t players : {0, 3}) {
    SCOPED_TRACE(players);
    game->state.playerCount = players;
    platform.SetColor(15);
    platform.SetFillStyle(1, 15);
    game->DrawFrame();
    EXPECT_EQ(Screen().FillPattern(), 1);
    EXPECT_EQ(Screen().FillColour(), 0);
    EXPECT_EQ(Screen().DrawColour(), 7);
  }
}

TEST_F(FrameTest, RedrawWipesWhateverTheTurnLeftInside) {
  game->state.playerCount = 2;
  game->DrawFrame();
  platform.SetFillStyle(1, 14);
  platform.Bar(11, 11, 629, 469);
  game->state.playerCount = 0;
  game->DrawFrame();
  EXPECT_TRUE(RegionIs(Screen(), 11, 11, 629, 200, 0));
  EXPECT_TRUE(RegionIs(Screen(), 25, 228, 245, 315, 0));
}

}  // namespace
}  // namespace himur::testing
