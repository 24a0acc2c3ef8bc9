// Settlement: the outcome table with its balance changes and feedback files, the centred
// remark, the empty remark, the pause lengths on the fake clock and its skipping after Esc.
#include <gtest/gtest.h>

#include <string>

#include "game_fixture.h"
#include "platform/program_stop.h"
#include "screen_check.h"

namespace himur::testing {
namespace {

class SettleAnswerTest : public GameTest {
 protected:
  // Each feedback file holds a single remark, so the text on the screen tells which file was used,
  // whatever number is drawn.
  SettleAnswerTest() {
    platform.InitGraph();
    WriteContentFile("true.dat", "1\r\nright!\r\n");
    WriteContentFile("false.dat", "1\r\nwrong\r\n");
    WriteContentFile("time.dat", "1\r\ntoo late\r\n");
    game->state.currentPlayer = 1;
    game->state.playerCount = 2;
  }

  // The right-hand position moves 4 pixels for each character, which keeps the remark centred:
  // "right!" has 6, so it is looked for at 324.
  bool RemarkShown(const std::string& remark) {
    const int L = static_cast<int>(remark.size());
    return RightAlignedTextAt(platform.Screen(), 300 + 4 * L, 360, HebrewText(remark));
  }
};

struct SettleCase {
  const char* name;
  int16_t chosenAnswer;
  int16_t correctSlot;
  int16_t questionLevel;
  int32_t bet;
  int32_t balance;
  bool abort;
  int32_t balanceAfter;
  const char* remark;
};

TEST_F(SettleAnswerTest, OutcomesChangeTheBalanceAndPickTheirFile) {
  // A right answer adds bet * level: 1000 + 1000 * 3 = 4000. Any other outcome takes the bet once,
  // whatever the level, and stops at 0. Equality with correctSlot is tested before the 0 of a
  // timeout, so 0 against 0 counts as right, and at level 0 it adds nothing.
  const SettleCase cases[] = {
      {"right at level 3", 2, 2, 3, 1000, 1000, false, 4000, "right!"},
      {"right at level 1 with everything", 4, 4, 1, 999999, 999999, false, 1999998, "right!"},
      {"wrong key with everything", 1, 3, 2, 500, 500, false, 0, "wrong"},
      {"time ran out", 0, 2, 1, 200, 700, false, 500, "too late"},
      {"Esc during the timer", -21, 1, 3, 300, 700, true, 400, "wrong"},
      {"abandoned after an earlier question", 0, 3, 2, 12, 50, true, 38, "too late"},
      {"abandoned before the first question", 0, 0, 0, 5, 1000, true, 1000, "right!"},
      {"loss floored at 0", 2, 1, 1, 80, 50, false, 0, "wrong"},
  };
  for (const SettleCase& c : cases) {
    SCOPED_TRACE(c.name);
    platform.InitGraph();
    GameState& s = game->state;
    s.chosenAnswer = c.chosenAnswer;
    s.correctSlot = c.correctSlot;
    s.questionLevel = c.questionLevel;
    s.bet = c.bet;
    s.balances[1] = c.balance;
    // A marker for the other player, whose balance must stay as it is.
    s.balances[2] = 777;
    s.abortRequested = c.abort;
    game->SettleAnswer();
    EXPECT_EQ(s.balances[1], c.balanceAfter);
    EXPECT_EQ(s.balances[2], 777);
    EXPECT_TRUE(RemarkShown(c.remark));
  }
}

TEST_F(SettleAnswerTest, SettlesTheCurrentPlayersBalance) {
  game->state.currentPlayer = 2;
  game->state.balances[1] = 100;
  game->state.balances[2] = 100;
  game->state.bet = 30;
  game->state.chosenAnswer = 1;
  game->state.correctSlot = 2;
  game->state.abortRequested = true;
  game->SettleAnswer();
  EXPECT_EQ(game->state.balances[1], 100);
  EXPECT_EQ(game->state.balances[2], 70);
}

TEST_F(SettleAnswerTest, RemarkIsDrawnByTheSharedRecordPick) {
  WriteContentFile("true.dat", "3\r\none\r\nthe second remark\r\nthree\r\n");
  // Draw 1 is record 2, since draws count from 0.
  platform.PushDraws({1});
  game->state.abortRequested = true;
  game->SettleAnswer();  // 0 equals 0: right
  ASSERT_EQ(platform.Draws().size(), 1u);
  EXPECT_EQ(platform.Draws()[0].n, 3);
  EXPECT_TRUE(RemarkShown("the second remark"));
  EXPECT_TRUE(RegionIs(platform.Screen(), 0, 0, 639, 359, 0));
}

struct PauseCase {
  const char* name;
  int64_t start;
  int64_t end;  // the clock when the pause is over
};

TEST_F(SettleAnswerTest, PauseWaitsForThreeChangesOfTheSeconds) {
  // Changes of the seconds are counted, not elapsed time, so the length depends on where in a
  // second the pause starts: from 0.99 it lasts 2.02 seconds. Now() does not wrap at midnight, so
  // the last case adds a day of 24 * 360000 hundredths.
  const PauseCase cases[] = {
      {"from a whole second: three seconds", At(12, 0, 0, 0), At(12, 0, 3, 1)},
      {"from the middle of a second", At(12, 0, 0, 50), At(12, 0, 3, 1)},
      {"from the last hundredth: two seconds", At(12, 0, 0, 99), At(12, 0, 3, 1)},
      {"across midnight", At(23, 59, 59, 40), At(0, 0, 2, 1) + 24 * 360000},
  };
  for (const PauseCase& c : cases) {
    SCOPED_TRACE(c.name);
    platform.SetClock(c.start, 1);
    const int waits = platform.ClockWaits();
    game->SettleAnswer();
    EXPECT_EQ(platform.Now(), c.end);
    // The pause must sleep up to the next second in one wait; polling in small steps would exceed
    // three.
    EXPECT_LE(platform.ClockWaits() - waits, 3) << "more than one wait a change of seconds";
  }
}

TEST_F(SettleAnswerTest, EmptyRemarkDrawsNothingAndThePauseStillRuns) {
  // The count promises two records but only one is there, so draw 1 picks a record past the end
  // and gets an empty remark. Answer 0 against slot 1 is a timeout, which selects this file.
  WriteContentFile("time.dat", "2\r\nonly one\r\n");
  platform.PushDraws({1});
  platform.SetClock(At(12, 0, 0, 50), 1);
  game->state.correctSlot = 1;
  game->SettleAnswer();
  EXPECT_TRUE(RegionIs(platform.Screen(), 0, 0, 639, 479, 0));
  EXPECT_EQ(platform.Now(), At(12, 0, 3, 1));
}

TEST_F(SettleAnswerTest, AbortCutsEveryWaitToOneMoreReading) {
  platform.SetClock(At(12, 0, 0, 50), 1);
  game->state.abortRequested = true;
  const int readings = platform.ClockReadings();
  game->SettleAnswer();
  // Three waits with two readings each: one for the starting second and one more, after which the
  // abort flag ends the wait.
  EXPECT_EQ(platform.ClockReadings() - readings, 6);
  EXPECT_EQ(platform.KeysLeft(), 0u);
}

// The bet is taken before the feedback file is read, so the stop leaves the new balance in place:
// 100 - 10 = 90.
TEST_F(SettleAnswerTest, BadFeedbackFileStopsAfterTheBalanceChanged) {
  WriteContentFile("false.dat", "two\r\nx\r\n");
  game->state.chosenAnswer = 3;
  game->state.correctSlot = 1;
  game->state.bet = 10;
  game->state.balances[1] = 100;
  try {
    game->SettleAnswer();
    ADD_FAILURE() << "the settlement did not stop";
  } catch (const ProgramStop& stop) {
    EXPECT_EQ(stop.status, 106);
    EXPECT_EQ(stop.standardOutput, "Runtime error 106 at 0001:0030.\r\n");
    EXPECT_EQ(stop.standardError, "false.dat, line 1: \"two\" is not a number\n");
  }
  EXPECT_EQ(game->state.balances[1], 90);
}

}  // namespace
}  // namespace himur::testing
