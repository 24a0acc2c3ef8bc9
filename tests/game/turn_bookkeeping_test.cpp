// End-of-turn bookkeeping: the target of a million, the removal of a bankrupt player with the
// move to whoever follows, and the winner screen with its tones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game.h"
#include "recording_platform.h"
#include "screen/banner_texts.h"
#include "screen_check.h"
#include "text/cp862.h"

namespace himur::testing {
namespace {

constexpr HebrewText kWinnerIs = Cp862("...:אוה חצנמהו");

const HebrewText kNames[] = {Cp862("ןד"), Cp862("הנח"), Cp862("ילא"), Cp862("רמת")};

// A game in progress with the given balances for slots 1..n and the names of kNames.
void Players(GameState& state, std::vector<int32_t> balances, int current) {
  state.playerCount = static_cast<int16_t>(balances.size());
  for (int slot = 1; slot <= static_cast<int>(balances.size()); ++slot) {
    state.balances[slot] = balances[static_cast<size_t>(slot - 1)];
    state.playerNames[slot] = kNames[slot - 1];
  }
  state.currentPlayer = static_cast<int16_t>(current);
}

class TurnBookkeepingTest : public ::testing::Test {
 protected:
  TurnBookkeepingTest() {
    game.StartNewGame();
    platform.SetClock(At(12, 0, 0, 40));
  }

  RecordingPlatform platform;
  Game game{platform, "."};
  GameState& state = game.state;
};

TEST_F(TurnBookkeepingTest, TargetIsAMillionForTheCurrentPlayer) {
  struct Case {
    int32_t balance;
    bool reached;
  };
  for (const Case c : {Case{999'999, false}, Case{1'000'000, true}, Case{3'999'996, true},
                       Case{0, false}, Case{-5, false}, Case{1000, false}}) {
    SCOPED_TRACE(c.balance);
    RecordingPlatform fresh;
    Game g(fresh, ".");
    g.StartNewGame();
    g.state.playerCount = 3;
    g.state.currentPlayer = 2;
    g.state.balances[1] = 2'000'000;  // only the current player's balance counts
    g.state.balances[2] = c.balance;
    g.state.playerNames[2] = kNames[1];
    EXPECT_EQ(g.ReachedTarget(), c.reached);
    EXPECT_EQ(fresh.Tones().size() > 1, c.reached)
        << "the winner is announced exactly when reached";
  }
}

TEST_F(TurnBookkeepingTest, RemovalShiftsTheLaterPlayersDownAndLeavesTheLeftover) {
  struct Case {
    const char* name;
    std::vector<int32_t> balances;
    int current;
    // Expected afterwards: slots 1..4 as indexes into the original players (0 = untouched).
    std::vector<int> slots;
    int count;
    int currentAfter;
  };
  const Case cases[] = {
      {"three, slot 2 leaves", {10, 0, 30}, 2, {1, 3, 3}, 2, 1},
      {"three, slot 1 leaves", {0, 20, 30}, 1, {2, 3, 3}, 2, 0},
      {"three, slot 3 leaves", {10, 20, 0}, 3, {1, 2, 3}, 2, 2},
      {"two, slot 1 leaves", {0, 20}, 1, {2, 2}, 1, 0},
      {"two, slot 2 leaves", {10, 0}, 2, {1, 2}, 1, 1},
      {"four, slot 2 leaves", {10, 0, 30, 40}, 2, {1, 3, 4, 4}, 3, 1},
      {"a negative balance leaves too", {10, -1, 30}, 2, {1, 3, 3}, 2, 1},
      {"a balance of 1 stays", {10, 1, 30}, 2, {1, 2, 3}, 3, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingPlatform fresh;
    Game g(fresh, ".");
    g.StartNewGame();
    const int drawsBefore = fresh.DrawCalls();
    Players(g.state, c.balances, c.current);
    g.RemoveBankruptPlayer();
    EXPECT_EQ(g.state.playerCount, c.count);
    EXPECT_EQ(g.state.currentPlayer, c.currentAfter);
    for (int slot = 1; slot <= static_cast<int>(c.slots.size()); ++slot) {
      const int from = c.slots[static_cast<size_t>(slot - 1)];
      EXPECT_EQ(g.state.balances[slot], c.balances[static_cast<size_t>(from - 1)]) << slot;
      EXPECT_EQ(g.state.playerNames[slot], kNames[from - 1]) << slot;
    }
    EXPECT_EQ(fresh.DrawCalls(), drawsBefore) << "removal draws nothing";
  }
}

TEST_F(TurnBookkeepingTest, WinnerScreenTonesInOrderEachHeldUntilTheSecondChanges) {
  for (const int64_t start :
       {At(12, 0, 0, 40), At(12, 0, 0, 0), At(12, 0, 0, 99), At(23, 59, 59, 50)}) {
    SCOPED_TRACE(start);
    RecordingPlatform fresh;
    Game g(fresh, ".");
    g.StartNewGame();
    fresh.SetClock(start, 1);
    g.state.playerCount = 1;
    g.state.currentPlayer = 1;
    g.state.playerNames[1] = kNames[2];
    const size_t before = fresh.Tones().size();
    g.AnnounceWinner();
    const std::vector<ToneEvent> tones(fresh.Tones().begin() + static_cast<long>(before),
                                       fresh.Tones().end());
    const uint16_t expectedHz[] = {500, 1000, 5000, 10000, 0};
    ASSERT_EQ(tones.size(), std::size(expectedHz));
    const int64_t firstSecond = start / 100 * 100;
    for (size_t i = 0; i < tones.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(tones[i].hz, expectedHz[i]);
      // The first tone starts at once; each later one just after the next change of seconds.
      const int64_t earliest = i == 0 ? start : firstSecond + 100 * static_cast<int64_t>(i);
      EXPECT_GE(tones[i].atHundredths, earliest);
      EXPECT_LE(tones[i].atHundredths, earliest + 5);
    }
  }
}

TEST_F(TurnBookkeepingTest, WinnerScreenDrawsTheNameBetweenTheTwoPairsOfTones) {
  platform.SetFillStyle(1, 9);
  platform.Bar(0, 0, 639, 479);
  Players(state, {20}, 1);
  state.playerNames[1] = Cp862("לכימ");
  game.AnnounceWinner();
  ASSERT_EQ(platform.atToneStart.size(), 4u);
  const HebrewText name = Cp862("לכימ");
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const Framebuffer& screen = platform.atToneStart[i];
    EXPECT_TRUE(RightAlignedTextAt(screen, 500, 200, kWinnerIs));
    if (i < 2) {
      EXPECT_TRUE(RegionIs(screen, 12, 200, 395, 207, 0)) << "the name came before its tones";
    } else {
      EXPECT_TRUE(RightAlignedTextAt(screen, 380, 200, name));
    }
  }
  const Framebuffer& screen = platform.Screen();
  EXPECT_TRUE(RightAlignedTextAt(screen, 500, 400, kTitleLine));
  EXPECT_TRUE(RightAlignedTextAt(screen, 300, 420, kWebAddressLine));
  EXPECT_TRUE(RegionIs(screen, 12, 12, 620, 199, 0));
  EXPECT_TRUE(RegionIs(screen, 12, 208, 620, 399, 0));
  EXPECT_TRUE(RegionIs(screen, 11, 11, 11, 470, 9)) << "only the playfield is blanked";
  EXPECT_TRUE(RegionIs(screen, 621, 11, 621, 470, 9));
  EXPECT_EQ(platform.Tones().back().hz, 0) << "a tone is left sounding";
}

TEST_F(TurnBookkeepingTest, NoWinnerScreenWhileEscIsSet) {
  Players(state, {20}, 1);
  state.abortRequested = true;
  const int draws = platform.DrawCalls();
  const size_t tones = platform.Tones().size();
  const int readings = platform.ClockReadings();
  game.AnnounceWinner();
  EXPECT_EQ(platform.DrawCalls(), draws);
  EXPECT_EQ(platform.Tones().size(), tones);
  EXPECT_EQ(platform.ClockReadings(), readings);
  // ReachedTarget still answers, without a winner screen.
  state.balances[1] = 1'000'000;
  EXPECT_TRUE(game.ReachedTarget());
  EXPECT_EQ(platform.DrawCalls(), draws);
  EXPECT_EQ(platform.Tones().size(), tones);
}

}  // namespace
}  // namespace himur::testing
