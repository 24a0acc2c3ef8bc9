// The banner's two lines set by the quiz: drawn at the banner's places by registration, bet
// entry and the winner screen, in place of the game's own lines.
#include <gtest/gtest.h>

#include "content_lines.h"
#include "game/game.h"
#include "game_fixture.h"
#include "platform/scripted/key_script.h"
#include "recording_platform.h"
#include "screen_check.h"
#include "text/cp862.h"

namespace himur::testing {
namespace {

// Reads right to left as: The quiz of class 7 (visual order).
const HebrewText kTitle = Cp862("'ז התיכ לש ןודיחה");
const HebrewText kAddress = HebrewText("school.example/class7");

class QuizBannerTest : public GameTest {
 protected:
  // Both lines stand at the banner's places, right-aligned, and nothing else of a banner.
  static ::testing::AssertionResult QuizBannerOn(const Framebuffer& screen) {
    auto title = RightAlignedTextAt(screen, 500, 400, kTitle);
    if (!title) return title << " (title)";
    auto address = RightAlignedTextAt(screen, 300, 420, kAddress);
    if (!address) return address << " (address)";
    const int titleLeft = 500 - 8 * (static_cast<int>(kTitle.size()) - 1);
    const int addressLeft = 300 - 8 * (static_cast<int>(kAddress.size()) - 1);
    auto beforeTitle = RegionIs(screen, 12, 400, titleLeft - 1, 407, 0);
    if (!beforeTitle) return beforeTitle << " (left of the title)";
    return RegionIs(screen, 12, 420, addressLeft - 1, 427, 0);
  }

  RecordingPlatform recording;
};

TEST_F(QuizBannerTest, RegistrationBetAndWinnerScreenDrawTheQuizsLines) {
  WriteContentFile("settings.dat",
                   Lines({"2", "title", kTitle.view(), "address", kAddress.view()}));
  Game g(recording, folder);
  g.StartNewGame();
  recording.SetClock(At(12, 0, 0), 1);
  recording.PushKeys(Keys("2sb<Enter>rh<Enter>"));
  g.RegisterPlayers();
  ASSERT_FALSE(recording.beforeKeyRead.empty());
  EXPECT_TRUE(QuizBannerOn(recording.beforeKeyRead.front())) << "registration";

  recording.PushKeys(Keys("5<Enter>"));
  g.DrawFrame();
  g.TakeBet();
  EXPECT_TRUE(QuizBannerOn(recording.beforeKeyRead.back())) << "bet entry";

  g.AnnounceWinner();
  ASSERT_FALSE(recording.atToneStart.empty());
  EXPECT_TRUE(QuizBannerOn(recording.atToneStart.back())) << "winner screen";
}

}  // namespace
}  // namespace himur::testing
