// Games abandoned with Esc: the one turn that still runs after Esc at the player count, and a
// stake typed before Esc that empties the current player's purse.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game.h"
#include "game_fixture.h"
#include "platform/scripted/key_script.h"
#include "screen_check.h"
#include "scripted_turns.h"
#include "text/cp862.h"

namespace himur::testing {
namespace {

constexpr HebrewText kHeader = Cp862("דוקינ            ןקחשה םש");
constexpr HebrewText kTimeLabel = Cp862(":ןמז");
constexpr HebrewText kPrompt = Cp862("(ל/כ) ?קחשמ דוע קחשל הצור התא םאה");
constexpr HebrewText kRight = Cp862("!ןוכנ");
constexpr HebrewText kTimeUp = Cp862("!ןמזה רבע");

// What a turn left behind: the record and the screen.
struct TurnEnd {
  GameState state;
  Framebuffer screen;
};

// The remark is centred on x 300: its last cell begins at 300 + 4 * length.
int RemarkRightX(const HebrewText& remark) {
  return 300 + 4 * static_cast<int>(remark.size());
}

class AbandonedGameTest : public GameTest {
 protected:
  AbandonedGameTest() { WriteSmallContent(folder); }

  // One turn of the game; true when it was the last.
  bool PlayTurnAndKeepItsEnd() {
    const bool last = !game->PlayTurn();
    turns.push_back({game->state, platform.Screen()});
    return last;
  }

  std::vector<TurnEnd> turns;
};

TEST_F(AbandonedGameTest, EscAtTheCountStillPlaysOneTurnOnSlotOne) {
  // First game: Esc at the count, then yes. The first game of the run has chosen no question,
  // so correctSlot and chosenAnswer are both 0 and the turn counts as right, at odds 0.
  // Second game: Esc at the count again, with a question of an earlier game still recorded:
  // the turn is lost on time and slot 1 pays the stake of 1 set by StartNewGame.
  platform.PushKeys(Keys("<Esc>f<Esc>k"));
  for (int g = 1; g <= 2; ++g) {
    game->StartNewGame();
    game->RegisterPlayers();
    EXPECT_TRUE(PlayTurnAndKeepItsEnd()) << "one turn per abandoned game";
    if (g == 1) game->state.correctSlot = 3;  // as if a question had been asked
    EXPECT_EQ(game->EndGame(), g == 1) << "f plays again, then k ends";
  }
  EXPECT_EQ(platform.KeysLeft(), 0u);
  ASSERT_EQ(turns.size(), 2u);

  const struct {
    const char* name;
    int32_t balance;
    HebrewText remark;
  } expected[] = {{"first game", 1000, kRight}, {"second game", 999, kTimeUp}};
  for (size_t t = 0; t < 2; ++t) {
    SCOPED_TRACE(expected[t].name);
    const TurnEnd& end = turns[t];
    EXPECT_EQ(end.state.playerCount, 0);
    EXPECT_EQ(end.state.currentPlayer, 1) << "the move to the next player is skipped";
    EXPECT_EQ(end.state.chosenAnswer, 0);
    EXPECT_EQ(end.state.balances[1], expected[t].balance);
    EXPECT_EQ(end.state.bet, 1);
    // The frame with a scoreboard of the header alone.
    EXPECT_TRUE(RegionIs(end.screen, 10, 10, 631, 10, 10));
    EXPECT_TRUE(RightAlignedTextAt(end.screen, 230, 220, kHeader));
    EXPECT_TRUE(RegionIs(end.screen, 25, 230, 245, 315, 0)) << "no rows";
    // No bet prompt, banner or subject offer; the full time bar with its label.
    EXPECT_TRUE(RegionIs(end.screen, 12, 12, 620, 199, 0));
    EXPECT_TRUE(RegionIs(end.screen, 251, 200, 620, 355, 0));
    EXPECT_TRUE(RegionIs(end.screen, 330, 400, 330, 408, 14)) << "first column still standing";
    EXPECT_TRUE(RegionIs(end.screen, 480, 400, 480, 408, 4)) << "last column";
    EXPECT_TRUE(RightAlignedTextAt(end.screen, 514, 400, kTimeLabel));
    EXPECT_TRUE(RegionIs(end.screen, 12, 420, 620, 460, 0)) << "no banner";
    // The remark of the outcome.
    EXPECT_TRUE(
        RightAlignedTextAt(end.screen, RemarkRightX(expected[t].remark), 360, expected[t].remark));
  }
  // No winner screen in either game, and the prompt at the end.
  for (const ToneEvent& tone : platform.Tones()) EXPECT_EQ(tone.hz, 0) << "only StopTone";
  EXPECT_TRUE(RightAlignedTextAt(platform.Screen(), 400, 200, kPrompt));
}

TEST_F(AbandonedGameTest, EscAfterAStakeOfEverythingRemovesThePlayerWithoutAWinner) {
  // Two players; the first stakes the whole 1000 and presses Esc. The timer then gives 0,
  // which misses the right row of an earlier question, so the stake is lost: slot 1 leaves,
  // one player is left, yet no winner is announced, and the first key at the prompt decides.
  game->StartNewGame();
  game->state.playerCount = 2;
  game->state.playerNames[1] = Cp862("ןד");
  game->state.playerNames[2] = Cp862("הנח");
  game->state.correctSlot = 2;
  platform.PushKeys(Keys("1000<Esc>x"));
  EXPECT_TRUE(PlayTurnAndKeepItsEnd());
  const bool anotherGame = game->EndGame();
  EXPECT_EQ(platform.KeysLeft(), 0u);
  ASSERT_EQ(turns.size(), 1u);
  const GameState& s = turns[0].state;
  EXPECT_TRUE(s.abortRequested);
  EXPECT_EQ(s.bet, 1000);
  EXPECT_EQ(s.playerCount, 1);
  EXPECT_EQ(s.currentPlayer, 0) << "no move to the next player after Esc";
  EXPECT_EQ(s.playerNames[1], HebrewText(Cp862("הנח")));
  EXPECT_TRUE(platform.Tones().empty() || platform.Tones().back().hz == 0);
  for (const ToneEvent& tone : platform.Tones()) EXPECT_EQ(tone.hz, 0) << "no winner tones";
  EXPECT_FALSE(anotherGame);
  EXPECT_TRUE(RightAlignedTextAt(platform.Screen(), 400, 200, kPrompt));
}

}  // namespace
}  // namespace himur::testing
