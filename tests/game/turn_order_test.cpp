// Whole turns through the game loop: after a bankrupt player leaves, the turn goes to the
// player who followed; the last one left is announced; a million wins at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game.h"
#include "game_fixture.h"
#include "recording_platform.h"
#include "screen_check.h"
#include "scripted_turns.h"
#include "text/cp862.h"

namespace himur::testing {
namespace {

const HebrewText kNames[] = {Cp862("ןד"), Cp862("הנח"), Cp862("ילא"), Cp862("רמת")};

class TurnOrderTest : public GameTest {
 protected:
  TurnOrderTest() { WriteSmallContent(folder); }

  // A fresh game in progress: the given balances in slots 1..n, kNames, `current` to play.
  static void Players(Game& g, const std::vector<int32_t>& balances, int current) {
    g.StartNewGame();
    g.state.playerCount = static_cast<int16_t>(balances.size());
    for (int slot = 1; slot <= g.state.playerCount; ++slot) {
      g.state.balances[slot] = balances[static_cast<size_t>(slot - 1)];
      g.state.playerNames[slot] = kNames[slot - 1];
    }
    g.state.currentPlayer = static_cast<int16_t>(current);
  }
};

TEST_F(TurnOrderTest, AfterABankruptcyTheFollowingPlayerPlays) {
  struct Case {
    const char* name;
    std::vector<int32_t> balances;
    int bankrupt;
    int next;      // the slot that plays next
    int follower;  // the slot that player held before the removal
  };
  const Case cases[] = {
      {"three, slot 1 leaves", {10, 20, 30}, 1, 1, 2},
      {"three, slot 2 leaves", {10, 20, 30}, 2, 2, 3},
      {"three, slot 3 leaves", {10, 20, 30}, 3, 1, 1},
      {"four, slot 2 leaves", {10, 20, 30, 40}, 2, 2, 3},
      {"four, slot 4 leaves", {10, 20, 30, 40}, 4, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedPlatform fresh;
    Game g(fresh, folder);
    Players(g, c.balances, c.bankrupt);
    // The bankrupt player stakes everything and lets the time run out.
    TurnKeys keys(fresh, fresh.Now());
    keys.Turn(std::to_string(c.balances[static_cast<size_t>(c.bankrupt - 1)]), '1', 0);
    keys.Key('k');
    g.PlayTurn();
    const GameState after = g.state;
    g.state.abortRequested = true;  // one turn is enough
    g.EndGame();
    EXPECT_EQ(fresh.KeysLeft(), 0u);
    EXPECT_EQ(after.playerCount, static_cast<int>(c.balances.size()) - 1);
    EXPECT_EQ(after.currentPlayer, c.next);
    EXPECT_EQ(after.playerNames[c.next], kNames[c.follower - 1]);
    EXPECT_EQ(after.balances[c.next], c.balances[static_cast<size_t>(c.follower - 1)]);
  }
}

TEST_F(TurnOrderTest, TwoPlayersOneBankruptTheOtherIsAnnounced) {
  for (const int bankrupt : {1, 2}) {
    SCOPED_TRACE(bankrupt);
    RecordingPlatform fresh;
    Game g(fresh, folder);
    Players(g, {10, 20}, bankrupt);
    TurnKeys keys(fresh, fresh.Now());
    keys.Turn(bankrupt == 1 ? "10" : "20", '2', 0);
    keys.Key('k');
    const bool anotherGame = g.PlayGame();
    const HebrewText& winner = kNames[bankrupt == 1 ? 1 : 0];
    EXPECT_EQ(fresh.KeysLeft(), 0u);
    EXPECT_EQ(g.state.playerCount, 1);
    EXPECT_EQ(g.state.currentPlayer, 1);
    EXPECT_EQ(g.state.playerNames[1], winner);
    ASSERT_EQ(fresh.atToneStart.size(), 4u) << "one winner screen";
    EXPECT_TRUE(RightAlignedTextAt(fresh.atToneStart.back(), 380, 200, winner));
    EXPECT_FALSE(anotherGame);
  }
}

TEST_F(TurnOrderTest, AMillionEndsTheGameWithOneWinnerScreen) {
  struct Case {
    int32_t balance;  // before a right answer at 1:1 on a stake of 1
    bool wins;
  };
  for (const Case c : {Case{999'999, true}, Case{999'998, false}}) {
    SCOPED_TRACE(c.balance);
    RecordingPlatform fresh;
    Game g(fresh, folder);
    Players(g, {10, c.balance, 30}, 2);
    PushTurnDraws(fresh, 1, 1);
    TurnKeys keys(fresh, fresh.Now());
    keys.Turn("1", '1', '1');
    keys.Key('k');
    g.PlayTurn();
    const GameState after = g.state;
    g.state.abortRequested = true;  // ends a game that goes on after one turn
    g.EndGame();
    EXPECT_EQ(after.balances[2], c.balance + 1);
    EXPECT_EQ(after.playerCount, 3);
    EXPECT_EQ(after.currentPlayer, 3) << "the move to the next player still runs";
    EXPECT_EQ(fresh.atToneStart.size(), c.wins ? 4u : 0u);
    if (c.wins) {
      EXPECT_TRUE(RightAlignedTextAt(fresh.atToneStart.back(), 380, 200, kNames[1]));
    }
  }
}

}  // namespace
}  // namespace himur::testing
