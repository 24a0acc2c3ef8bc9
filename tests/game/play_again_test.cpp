// The game loop with its steps still empty: each game is one turn, then the play-again
// prompt, where f or F start a new game and k or K end the program.
#include <gtest/gtest.h>

#include "game_fixture.h"
#include "screen/cp862.h"
#include "platform/program_stop.h"
#include "screen_check.h"

namespace himur::testing {
namespace {

constexpr HebrewText kPrompt = Cp862("(ל/כ) ?קחשמ דוע קחשל הצור התא םאה");

class PlayAgainTest : public GameTest {};

// Games as the program plays them, without the registration, so that each game is one turn
// with no players and ends normally at the play-again prompt.
void PlayGamesWithoutPlayers(Game& g) {
  do {
    g.StartNewGame();
    g.PlayGame();
  } while (g.AnotherGameRequested());
}

TEST_F(PlayAgainTest, PromptIsDrawnInGreyAtItsPlace) {
  platform.PushKeys("k");
  PlayGamesWithoutPlayers(*game);
  EXPECT_TRUE(RightAlignedTextAt(platform.Screen(), 400, 200, kPrompt, 7));
  EXPECT_EQ(platform.KeysLeft(), 0u);
}

struct KeysCase {
  const char* name;
  std::string keys;
  bool abortFirst;
  int gamesPlayed;
};

TEST_F(PlayAgainTest, KeysDecideAsTheyShould) {
  const KeysCase cases[] = {
      {"k ends", "k", false, 1},
      {"K ends", "K", false, 1},
      {"f starts another game", "fk", false, 2},
      {"F starts another game", "FFk", false, 3},
      {"other keys and Esc are ignored", std::string("xq\x1b" "1 \r", 6) + "k", false, 1},
      {"left arrow ends like k", std::string("\0\x4b", 2), false, 1},
      {"Ctrl+F9 starts a new game like f", std::string("\0\x66k", 3), false, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakePlatform fresh;
    Game g(fresh, folder);
    fresh.PushKeys(c.keys);
    PlayGamesWithoutPlayers(g);
    EXPECT_EQ(fresh.InitGraphCalls(), c.gamesPlayed);
    EXPECT_EQ(fresh.KeysLeft(), 0u);
  }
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

TEST_F(PlayAgainTest, AfterEscAnyFirstKeyDecides) {
  const std::pair<std::string, bool> cases[] = {
      {"x", false}, {"\x1b", false}, {"1", false}, {"f", true}, {"F", true}, {"k", false}};
  for (const auto& [key, another] : cases) {
    SCOPED_TRACE(key);
    FakePlatform fresh;
    Game g(fresh, folder);
    g.StartNewGame();
    g.state.abortRequested = true;
    fresh.PushKeys(key);
    g.PlayGame();
    EXPECT_EQ(g.AnotherGameRequested(), another);
    EXPECT_EQ(fresh.KeysLeft(), 0u);
  }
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
}

}  // namespace
}  // namespace himur::testing
