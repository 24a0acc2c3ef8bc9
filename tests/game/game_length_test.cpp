// A game's length set by the quiz: rounds, or minutes after registration, ending the game
// with the richest player on the winner screen (ties to whoever reached the sum first); the
// million and the last player left still end it first; a quiz with the game's own settings
// plays draw for draw as one without settings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content_lines.h"
#include "game/game.h"
#include "game_fixture.h"
#include "platform/scripted/key_script.h"
#include "recording_platform.h"
#include "screen/banner_texts.h"
#include "screen_check.h"
#include "scripted_turns.h"
#include "text/cp862.h"

namespace himur::testing {
namespace {

constexpr HebrewText kWinnerIs = Cp862("...:אוה חצנמהו");
const HebrewText kFirst = Cp862("נד");
const HebrewText kSecond = Cp862("יר");
const HebrewText kThird = Cp862("אל");

struct Turn {
  const char* stake;
  int odds;
  int rightRow;
  char answer;  // 0: the time runs out
};

struct Played {
  int turns = 0;
  std::vector<GameState> after;
  bool anotherGame = false;
};

class GameLengthTest : public GameTest {
 protected:
  GameLengthTest() { WriteSmallContent(folder); }

  // Registers `players` (names kFirst, kSecond, kThird), plays the turns (each on row 1)
  // until the game ends, and answers k at the play-again prompt.
  Played Play(int players, const std::vector<Turn>& turns) {
    recording.SetClock(At(12, 0, 0), 1);
    recording.PushKeys(Keys(players == 3 ? "3sb<Enter>rh<Enter>kt<Enter>" : "2sb<Enter>rh<Enter>"));
    TurnKeys keys(recording, recording.Now());
    for (const Turn& t : turns) {
      PushTurnDraws(recording, t.odds, t.rightRow);
      keys.Turn(t.stake, '1', t.answer);
    }
    keys.Key('k');
    Game g(recording, folder);
    Played played;
    g.StartNewGame();
    g.RegisterPlayers();
    bool goesOn = true;
    while (goesOn && played.after.size() <= turns.size()) {
      goesOn = g.PlayTurn();
      played.after.push_back(g.state);
    }
    played.turns = static_cast<int>(played.after.size());
    played.anotherGame = g.EndGame();
    return played;
  }

  // The winner screen shown once, naming `name`, its four tones and none left sounding.
  ::testing::AssertionResult WinnerScreenNames(const HebrewText& name) {
    if (recording.atToneStart.size() != 4) {
      return ::testing::AssertionFailure() << recording.atToneStart.size() << " tones";
    }
    const Framebuffer& screen = recording.atToneStart[3];
    auto words = RightAlignedTextAt(screen, 500, 200, kWinnerIs);
    if (!words) return words;
    auto named = RightAlignedTextAt(screen, 380, 200, name);
    if (!named) return named;
    if (recording.Tones().back().hz != 0) {
      return ::testing::AssertionFailure() << "a tone is left sounding";
    }
    return ::testing::AssertionSuccess();
  }

  RecordingPlatform recording;
};

TEST_F(GameLengthTest, RoundsEndTheGameWithTheRichestPlayerAsWinner) {
  WriteContentFile("settings.dat", Lines({"1", "rounds", "2"}));
  const Played played = Play(2, {
                                    {"500", 1, 1, '1'},  // player 1: 1500
                                    {"100", 1, 1, '2'},  // player 2: 900
                                    {"100", 1, 1, 0},    // player 1: 1400
                                    {"900", 3, 1, '1'},  // player 2: 3600; round 2 ends
                                    {"1", 1, 1, '1'},    // never played
                                });
  EXPECT_EQ(played.turns, 4);
  EXPECT_EQ(played.after.back().balances[1], 1400);
  EXPECT_EQ(played.after.back().balances[2], 3600);
  EXPECT_TRUE(WinnerScreenNames(kSecond));
  EXPECT_FALSE(played.anotherGame);
  EXPECT_EQ(recording.KeysLeft(), 0u) << "the unplayed turn's keys end the prompt's wait";
}

TEST_F(GameLengthTest, ATieGoesToThePlayerWhoReachedTheSumFirst) {
  struct Case {
    const char* name;
    std::string settings;
    std::vector<Turn> turns;
    HebrewText winner;
  };
  const Case cases[] = {
      {"both at 1500 after a round: the first got there first",
       Lines({"1", "rounds", "1"}),
       {{"500", 1, 1, '1'}, {"250", 2, 1, '1'}},
       kFirst},
      {"the second got there first, the game ended by the minutes",
       Lines({"1", "minutes", "3"}),
       {{"100", 1, 1, '2'}, {"500", 1, 1, '1'}, {"300", 2, 1, '1'}},
       kSecond},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    recording = RecordingPlatform();
    WriteContentFile("settings.dat", c.settings);
    const Played played = Play(2, c.turns);
    EXPECT_EQ(played.turns, static_cast<int>(c.turns.size()));
    EXPECT_EQ(played.after.back().balances[1], 1500);
    EXPECT_EQ(played.after.back().balances[2], 1500);
    EXPECT_TRUE(WinnerScreenNames(c.winner));
  }
}

TEST_F(GameLengthTest, MinutesEndTheGameAtTheEndOfTheTurnRunningThen) {
  // Each turn's keys come a minute after the last one's: the third turn ends just past three
  // minutes after registration.
  WriteContentFile("settings.dat", Lines({"1", "minutes", "3"}));
  const Played played = Play(3, {
                                    {"100", 1, 1, '1'},  // player 1: 1100
                                    {"100", 1, 1, '2'},  // player 2: 900
                                    {"200", 2, 1, '1'},  // player 3: 1400
                                    {"1", 1, 1, '1'},    // never played
                                });
  EXPECT_EQ(played.turns, 3);
  EXPECT_TRUE(WinnerScreenNames(kThird));
}

TEST_F(GameLengthTest, TheLastPlayerLeftAndTheMillionStillEndTheGameFirst) {
  {
    SCOPED_TRACE("the last player left, in the round's last turn");
    WriteContentFile("settings.dat", Lines({"1", "rounds", "1"}));
    const Played played = Play(2, {{"10", 1, 1, '1'}, {"1000", 1, 1, '2'}});
    EXPECT_EQ(played.turns, 2);
    EXPECT_EQ(played.after.back().playerCount, 1);
    EXPECT_TRUE(WinnerScreenNames(kFirst)) << "one winner screen, not two";
  }
  {
    SCOPED_TRACE("a million in the round's last turn: one winner screen");
    recording = RecordingPlatform();
    Game g(recording, folder);
    WriteContentFile("settings.dat", Lines({"1", "rounds", "1"}));
    g.StartNewGame();
    recording.SetClock(At(12, 0, 0), 1);
    g.state.playerCount = 2;
    g.state.playerNames[1] = kFirst;
    g.state.playerNames[2] = kSecond;
    g.state.balances[2] = 400'000;
    g.state.currentPlayer = 2;
    TurnKeys keys(recording, recording.Now());
    PushTurnDraws(recording, 3, 1);
    keys.Turn("300000", '1', '1');
    keys.Key('k');
    EXPECT_FALSE(g.PlayGame());
    EXPECT_EQ(g.state.balances[2], 1'300'000);
    EXPECT_TRUE(WinnerScreenNames(kSecond));
  }
}

TEST_F(GameLengthTest, EscEndsAGameWithALengthWithoutAWinner) {
  WriteContentFile("settings.dat", Lines({"1", "rounds", "1"}));
  const Played played = Play(2, {{"10", 1, 1, '1'}, {"10", 1, 1, '\x1b'}});
  EXPECT_EQ(played.turns, 2);
  EXPECT_TRUE(recording.atToneStart.empty());
}

// The game's own values written out are the game without settings: every draw, every
// screen before a key read, every tone and the clock read the same number of times.
TEST_F(GameLengthTest, TheGamesOwnSettingsPlayAsNoSettings) {
  const std::vector<Turn> turns = {
      {"500", 2, 3, '3'}, {"100", 2, 1, 0}, {"2000", 3, 1, '1'}, {"900", 1, 4, '2'}};
  const Played without = Play(2, turns);
  const RecordingPlatform first = recording;

  recording = RecordingPlatform();
  WriteContentFile("settings.dat", Lines({"5", "time", "11", "rounds", "0", "minutes", "0", "title",
                                          kTitleLine.view(), "address", kWebAddressLine.view()}));
  const Played with = Play(2, turns);

  EXPECT_EQ(with.turns, without.turns);
  EXPECT_TRUE(with.after == without.after);
  ASSERT_EQ(recording.Draws().size(), first.Draws().size());
  for (size_t i = 0; i < first.Draws().size(); ++i) {
    EXPECT_EQ(recording.Draws()[i].n, first.Draws()[i].n);
    EXPECT_EQ(recording.Draws()[i].result, first.Draws()[i].result);
  }
  EXPECT_EQ(recording.ClockReadings(), first.ClockReadings());
  EXPECT_EQ(recording.DrawCalls(), first.DrawCalls());
  EXPECT_EQ(recording.Now(), first.Now());
  ASSERT_EQ(recording.beforeKeyRead.size(), first.beforeKeyRead.size());
  for (size_t i = 0; i < first.beforeKeyRead.size(); ++i) {
    EXPECT_TRUE(recording.beforeKeyRead[i].Pixels() == first.beforeKeyRead[i].Pixels())
        << "screen " << i;
  }
  ASSERT_EQ(recording.Tones().size(), first.Tones().size());
}

}  // namespace
}  // namespace himur::testing
