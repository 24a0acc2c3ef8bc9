// A whole game on the test double: two players registered, four scripted turns with their
// keys and draws, one player bankrupt, the other announced as the winner, then k.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game.h"
#include "game_fixture.h"
#include "platform/scripted/key_script.h"
#include "recording_platform.h"
#include "screen_check.h"
#include "scripted_turns.h"
#include "text/cp862.h"

namespace himur::testing {
namespace {

constexpr HebrewText kPlayAgainPrompt = Cp862("(ל/כ) ?קחשמ דוע קחשל הצור התא םאה");
constexpr HebrewText kWinnerIs = Cp862("...:אוה חצנמהו");

class WholeGameTest : public GameTest {
 protected:
  WholeGameTest() { WriteSmallContent(folder); }

  RecordingPlatform recording;
};

TEST_F(WholeGameTest, TwoPlayersPlayToAWinnerThenDecline) {
  recording.SetClock(At(12, 0, 0), 1);
  // Player 1 types s, b (ד, נ); player 2 types r, h (ר, י).
  recording.PushKeys(Keys("2sb<Enter>rh<Enter>"));
  const HebrewText first = Cp862("נד");
  const HebrewText second = Cp862("יר");

  TurnKeys keys(recording, recording.Now());
  // Turn 1, player 1 stakes 500 on row 1 at 1:2, answers 3, which is right: 2000.
  PushTurnDraws(recording, 2, 3);
  keys.Turn("500", '1', '3');
  // Turn 2, player 2 stakes 100 on row 2 at 1:2 and lets the time run out: 900.
  PushTurnDraws(recording, 2, 1);
  keys.Turn("100", '2', 0);
  // Turn 3, player 1 stakes all 2000 on row 4 at 1:3, answers 1, right: 8000.
  PushTurnDraws(recording, 3, 1);
  keys.Turn("2000", '4', '1');
  // Turn 4, player 2 stakes all 900 on row 1 at 1:1 and answers 2, wrong: bankrupt.
  PushTurnDraws(recording, 1, 4);
  keys.Turn("900", '1', '2');
  keys.Key('k');

  Game g(recording, folder);
  std::vector<GameState> afterTurns;
  g.StartNewGame();
  g.RegisterPlayers();
  bool goesOn = true;
  while (goesOn && afterTurns.size() <= 10) {  // never loop for ever
    goesOn = g.PlayTurn();
    afterTurns.push_back(g.state);
  }
  const bool anotherGame = g.EndGame();

  EXPECT_EQ(recording.KeysLeft(), 0u);
  EXPECT_EQ(recording.Draws().size(), 4u * 14u) << "every scripted draw, and no other";
  ASSERT_EQ(afterTurns.size(), 4u);
  struct Expected {
    int32_t balance1, balance2;
    int next;
  };
  const Expected expected[] = {{2000, 1000, 2}, {2000, 900, 1}, {8000, 900, 2}, {8000, 0, 1}};
  for (size_t turn = 0; turn < 3; ++turn) {
    SCOPED_TRACE(turn + 1);
    const GameState& s = afterTurns[turn];
    EXPECT_EQ(s.playerCount, 2);
    EXPECT_EQ(s.balances[1], expected[turn].balance1);
    EXPECT_EQ(s.balances[2], expected[turn].balance2);
    EXPECT_EQ(s.currentPlayer, expected[turn].next);
    EXPECT_EQ(s.playerNames[1], first);
    EXPECT_EQ(s.playerNames[2], second);
    EXPECT_FALSE(s.abortRequested);
  }
  // Turn 1 asked the level-2 question with its answer in row 3.
  EXPECT_EQ(afterTurns[0].questionLevel, 2);
  EXPECT_EQ(afterTurns[0].questionText, HebrewText("?2"));
  EXPECT_EQ(afterTurns[0].correctSlot, 3);
  EXPECT_EQ(afterTurns[0].answers[3], kSmallContentAnswers[1]);
  EXPECT_EQ(afterTurns[0].chosenAnswer, 3);
  EXPECT_EQ(afterTurns[1].chosenAnswer, 0) << "turn 2 ran out of time";
  const GameState& last = afterTurns[3];
  EXPECT_EQ(last.playerCount, 1);
  EXPECT_EQ(last.currentPlayer, 1);
  EXPECT_EQ(last.balances[1], 8000);
  EXPECT_EQ(last.playerNames[1], first);
  EXPECT_EQ(last.chosenAnswer, 2);
  EXPECT_EQ(last.correctSlot, 4);

  // The winner screen once, naming player 1, with no tone left sounding.
  ASSERT_EQ(recording.atToneStart.size(), 4u);
  EXPECT_TRUE(RightAlignedTextAt(recording.atToneStart[3], 500, 200, kWinnerIs));
  EXPECT_TRUE(RightAlignedTextAt(recording.atToneStart[3], 380, 200, first));
  EXPECT_EQ(recording.Tones().back().hz, 0);
  // Then the play-again prompt on a blank playfield, where k ended the program.
  const Framebuffer& atPrompt = recording.beforeKeyRead.back();
  EXPECT_TRUE(RightAlignedTextAt(atPrompt, 400, 200, kPlayAgainPrompt));
  EXPECT_TRUE(RegionIs(atPrompt, 12, 12, 620, 199, 0));
  EXPECT_TRUE(RegionIs(atPrompt, 12, 208, 620, 460, 0));
  EXPECT_FALSE(anotherGame);
}

}  // namespace
}  // namespace himur::testing
