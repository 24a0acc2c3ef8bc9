// The play-again prompt at the end of a game: f or F start a new game, k or K end the
// program, and after Esc any first key decides.
#include <gtest/gtest.h>

#include <string>

#include "game_fixture.h"
#include "platform/program_stop.h"
#include "platform/scripted/key_script.h"
#include "screen_check.h"
#include "text/cp862.h"

namespace himur::testing {
namespace {

constexpr HebrewText kPrompt = Cp862("(ל/כ) ?קחשמ דוע קחשל הצור התא םאה");

class PlayAgainTest : public GameTest {
 protected:
  void SetUp() override {
    // The turn after Esc at the player count still settles slot 1 and draws a remark.
    for (const char* name : {"true.dat", "false.dat", "time.dat"})
      WriteContentFile(name, "1\r\nA\r\n");
  }
};

struct PromptCase {
  const char* name;
  std::string keys;
  bool afterEsc;
  bool another;
};

TEST_F(PlayAgainTest, KeysDecideAsTheyShould) {
  const PromptCase cases[] = {
      {"k ends", "k", false, false},
      {"K ends", "K", false, false},
      {"f starts another game", "f", false, true},
      {"F starts another game", "F", false, true},
      {"other keys and Esc are ignored", Keys("xq<Esc>1 <Enter><Backspace>k"), false, false},
      {"left arrow (0, 75) ends like k", std::string("\0\x4b", 2), false, false},
      {"Ctrl+F9 (0, 102) starts a new game like f", std::string("\0\x66", 2), false, true},
      {"after Esc any key ends", "x", true, false},
      {"after Esc, Esc ends", Keys("<Esc>"), true, false},
      {"after Esc, f starts a new game", "f", true, true},
      {"after Esc, F starts a new game", "F", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedPlatform fresh;
    Game g(fresh, folder);
    g.StartNewGame();
    g.state.abortRequested = c.afterEsc;
    fresh.PushKeys(c.keys);
    EXPECT_EQ(g.AskToPlayAgain(), c.another);
    EXPECT_EQ(fresh.KeysLeft(), 0u);
    EXPECT_TRUE(RightAlignedTextAt(fresh.Screen(), 400, 200, kPrompt, 7));
    EXPECT_TRUE(RegionIs(fresh.Screen(), 12, 12, 620, 199, 0));
  }
}

TEST_F(PlayAgainTest, EveryGameAbandonedAtTheCountEndsAtThePrompt) {
  // Esc at the player count, f; Esc again, then any key ends the program.
  platform.PushKeys(Keys("<Esc>f<Esc>x"));
  game->Run();
  EXPECT_EQ(platform.InitGraphCalls(), 2);
  EXPECT_EQ(platform.KeysLeft(), 0u);
  EXPECT_TRUE(RightAlignedTextAt(platform.Screen(), 400, 200, kPrompt, 7));
}

TEST_F(PlayAgainTest, NewGameResetsTheRecord) {
  game->state.balances[2] = 5;
  game->state.bet = 77;
  game->state.abortRequested = true;
  game->state.playerNames[4] = HebrewText("abc");
  game->StartNewGame();
  for (int slot = 1; slot <= 4; ++slot) EXPECT_EQ(game->state.balances[slot], 1000);
  EXPECT_EQ(game->state.bet, 1);
  EXPECT_EQ(game->state.currentPlayer, 1);
  EXPECT_EQ(game->state.playerCount, 0);
  EXPECT_FALSE(game->state.abortRequested);
  EXPECT_EQ(game->state.playerNames[4], HebrewText("abc"));
  EXPECT_EQ(platform.SeedCalls(), 1);
  ASSERT_FALSE(platform.Tones().empty());
  EXPECT_EQ(platform.Tones().back().hz, 0);
}

TEST_F(PlayAgainTest, NoScreenEndsAtTheFirstDrawingWithTheBgiError) {
  platform.SetGraphicsAvailable(false);
  try {
    game->Run();
    FAIL() << "the game ran without a screen";
  } catch (const ProgramStop& stop) {
    EXPECT_EQ(stop.status, 1);
    EXPECT_EQ(stop.standardOutput, "BGI Error: Graphics not initialized (use InitGraph)\n");
  }
  EXPECT_EQ(platform.ReadKeyCalls(), 0);
}

}  // namespace
}  // namespace himur::testing
