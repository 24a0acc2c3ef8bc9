// A randomized soak: many whole games driven by random keys (Esc, extended keys, digits,
// letters, Enter, Backspace) over small valid content, the rules of the game state checked
// after every turn and every game bounded in length.
#include <gtest/gtest.h>

#include <functional>

#include <algorithm>
#include <deque>
#include <initializer_list>
#include <iostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "fake_platform.h"
#include "game/game.h"
#include "game_fixture.h"
#include "watched_game.h"
#include "text/cp862.h"

namespace himur::testing {
namespace {

// Keys made up on demand: every read gets a random byte, and while the timer polls, a key
// turns up now and then. An extended key arrives as its two bytes together.
class RandomKeysPlatform : public FakePlatform {
 public:
  explicit RandomKeysPlatform(uint32_t seed) : keys_(seed) { SeedFallbackRandom(seed); }

  bool KeyAvailable() override {
    if (pending_.empty() && std::bernoulli_distribution(0.004)(keys_)) MakeKey();
    return !pending_.empty();
  }
  uint8_t ReadKey() override {
    if (pending_.empty()) MakeKey();
    const uint8_t byte = pending_.front();
    pending_.pop_front();
    ++keysRead;
    return byte;
  }
  // Drawing costs most of a turn on the double; the games whose pixels nobody looks at skip it.
  void SetColor(int16_t colour) override {
    if (drawForReal) FakePlatform::SetColor(colour);
  }
  void SetFillStyle(int16_t pattern, int16_t colour) override {
    if (drawForReal) FakePlatform::SetFillStyle(pattern, colour);
  }
  void Bar(int16_t x1, int16_t y1, int16_t x2, int16_t y2) override {
    if (drawForReal) FakePlatform::Bar(x1, y1, x2, y2);
  }
  void Line(int16_t x1, int16_t y1, int16_t x2, int16_t y2) override {
    if (drawForReal) FakePlatform::Line(x1, y1, x2, y2);
  }
  void OutTextXY(int16_t x, int16_t y, std::string_view text) override {
    if (drawForReal) FakePlatform::OutTextXY(x, y, text);
  }
  void StartTone(uint16_t hz) override {
    if (hz == 500) ++winnerScreens;
    FakePlatform::StartTone(hz);
  }

  bool drawForReal = true;
  int winnerScreens = 0;
  long keysRead = 0;

 private:
  void MakeKey() {
    // Weights chosen so that most games run several turns and many end without Esc.
    static const std::string digits = "0123456789";
    static const std::string letters = "tcdsvuzjyhfknbxgpmera,loi;. TFKq";
    const int kind = std::uniform_int_distribution<int>(0, 999)(keys_);
    auto pick = [&](const std::string& from) {
      return static_cast<uint8_t>(
          from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(keys_)]);
    };
    if (kind < 1) {
      pending_.push_back(27);  // Esc
    } else if (kind < 40) {
      pending_.push_back(0);  // an extended key: F1, arrows, Ctrl+F9, Alt+letters
      static const uint8_t scans[] = {59, 60, 72, 75, 77, 80, 102, 30, 16, 44};
      pending_.push_back(scans[std::uniform_int_distribution<size_t>(0, 9)(keys_)]);
    } else if (kind < 500) {
      pending_.push_back(pick(digits));
    } else if (kind < 650) {
      pending_.push_back(13);
    } else if (kind < 700) {
      pending_.push_back(8);
    } else {
      pending_.push_back(pick(letters));
    }
  }

  std::mt19937 keys_;
  std::deque<uint8_t> pending_;
};

class GameSoakTest : public GameTest {
 protected:
  GameSoakTest() {
    // Five records with four different titles, two question files; every question file has
    // each level, a level never asked, and more than four different answers.
    WriteContentFile(
        "subject.dat",
        Lines({"5", "a.dat", Cp862("תוצרא").view(), "b.dat", Cp862("רפס").view(), "a.dat",
               Cp862("עדמ").view(), "b.dat", Cp862("טרופס").view(), "a.dat", Cp862("רפס").view()}));
    for (const char* name : {"a.dat", "b.dat"}) {
      WriteContentFile(
          name, Lines({"5", "1", Cp862("?1 הלאש").view(), Cp862("תחא").view(), "2",
                       Cp862("?2 הלאש").view(), Cp862("םיית").view(), "3", Cp862("?3 הלאש").view(),
                       Cp862("שולש").view(), "0", Cp862("?4 הלאש").view(), Cp862("עברא").view(),
                       "1", Cp862("?5 הלאש").view(), Cp862("שמח").view()}));
    }
    WriteContentFile("true.dat", Lines({"2", Cp862("!ןוכנ").view(), Cp862("!בוט").view()}));
    WriteContentFile("false.dat", Lines({"1", Cp862("!תועט").view()}));
    WriteContentFile("time.dat", Lines({"1", Cp862("!ןמזה רבע").view()}));
  }
};

// Slots 1..count in order.
std::vector<HebrewText> Names(const GameState& s) {
  std::vector<HebrewText> names;
  for (int slot = 1; slot <= s.playerCount; ++slot) names.push_back(s.playerNames[slot]);
  return names;
}
std::vector<int32_t> Balances(const GameState& s) {
  std::vector<int32_t> balances;
  for (int slot = 1; slot <= s.playerCount; ++slot) balances.push_back(s.balances[slot]);
  return balances;
}

// Checks one turn: `before` is the state at its start, `after` at its end.
void CheckTurn(const GameState& before, const GameState& after) {
  const int player = before.currentPlayer;
  ASSERT_GE(before.playerCount, 2);
  ASSERT_LE(before.playerCount, 4);
  ASSERT_GE(player, 1);
  ASSERT_LE(player, before.playerCount);
  for (const int32_t balance : Balances(before)) {
    ASSERT_GE(balance, 1);
    ASSERT_LE(balance, 999'999);
  }
  const int32_t had = before.balances[player];
  // A stake never exceeds the balance, also when Esc ended its entry early.
  ASSERT_GE(after.bet, 0);
  ASSERT_LE(after.bet, had);
  if (!after.abortRequested) {
    ASSERT_GE(after.bet, 1);
    ASSERT_GE(after.questionLevel, 1);
    ASSERT_LE(after.questionLevel, 3);
    ASSERT_GE(after.correctSlot, 1);
    ASSERT_LE(after.correctSlot, 4);
    ASSERT_TRUE(after.chosenAnswer >= 0 && after.chosenAnswer <= 4) << after.chosenAnswer;
  }

  // Only the current player's money changes, by the settlement's rule.
  const bool right = after.chosenAnswer == after.correctSlot;
  const int32_t has = right ? had + after.questionLevel * after.bet : std::max(0, had - after.bet);
  std::vector<HebrewText> names = Names(before);
  std::vector<int32_t> balances = Balances(before);
  balances[static_cast<size_t>(player - 1)] = has;
  const bool removed = has <= 0;
  if (removed) {
    names.erase(names.begin() + (player - 1));
    balances.erase(balances.begin() + (player - 1));
  }
  ASSERT_EQ(Names(after), names);
  ASSERT_EQ(Balances(after), balances);
  ASSERT_EQ(after.playerCount, before.playerCount - (removed ? 1 : 0));

  // The turn passes to the next player in slot order, unless the game was abandoned.
  if (after.abortRequested) return;
  int next = removed ? player : player + 1;
  if (next > after.playerCount) next = 1;
  ASSERT_EQ(after.currentPlayer, next);
}

TEST_F(GameSoakTest, RandomGamesKeepTheRulesAndEnd) {
  constexpr int kGames = 60;
  constexpr int kMostTurns = 400;
  int lastPlayerWins = 0, millionWins = 0, abandoned = 0, turnsPlayed = 0, longestGame = 0;
  RandomKeysPlatform keys(20261222);
  Game g(keys, folder);

  // What the watcher knows of the game being played.
  GameState before;
  int lastPlayer = 0;
  int turns = 0;
  bool noPlayers = false;
  const std::function<void()> afterTurn = [&] {
    ++turns;
    if (noPlayers) {
      // The one turn after Esc at the count question is played on slot 1 alone.
      EXPECT_EQ(g.state.playerCount, 0);
      EXPECT_GE(g.state.balances[1], 999);
    } else {
      CheckTurn(before, g.state);
    }
    lastPlayer = before.currentPlayer;
    before = g.state;
    if (::testing::Test::HasFatalFailure() || turns >= kMostTurns) g.state.abortRequested = true;
  };

  for (int game = 1; game <= kGames; ++game) {
    SCOPED_TRACE(::testing::Message() << "game " << game);
    keys.drawForReal = game == 1;
    g.StartNewGame();
    g.RegisterPlayers();
    ASSERT_EQ(g.state.currentPlayer, 1);
    // Esc at the count question leaves no players; Esc during a name keeps the count.
    noPlayers = g.state.playerCount == 0;
    if (noPlayers) {
      ASSERT_TRUE(g.state.abortRequested);
    }
    if (!g.state.abortRequested) {
      ASSERT_GE(g.state.playerCount, 2);
      for (const HebrewText& name : Names(g.state)) {
        ASSERT_FALSE(name.empty());
        ASSERT_LE(name.size(), 15u);
      }
    }
    before = g.state;
    turns = 0;
    const int screensBefore = keys.winnerScreens;
    PlayWatchingTurns(g, afterTurn);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_LT(turns, kMostTurns) << "the game did not end";
    turnsPlayed += turns;
    longestGame = std::max(longestGame, turns);

    // How the game ended, with the winner screen exactly when there is a winner.
    const GameState& end = g.state;
    const int screens = keys.winnerScreens - screensBefore;
    if (end.abortRequested) {
      ++abandoned;
      EXPECT_EQ(screens, 0);
    } else if (end.playerCount == 1) {
      ++lastPlayerWins;
      EXPECT_EQ(screens, 1);
      EXPECT_EQ(end.currentPlayer, 1);
    } else {
      ++millionWins;
      EXPECT_EQ(screens, 1);
      EXPECT_GE(end.balances[lastPlayer], 1'000'000) << "the game ended without a reason";
    }
    EXPECT_EQ(keys.Tones().back().hz, 0) << "a tone was left sounding";
  }
  // The soak is only worth something when the games reach their different ends.
  EXPECT_GT(lastPlayerWins, 0);
  EXPECT_GT(abandoned, 0);
  std::cout << kGames << " games: " << lastPlayerWins << " won by the last player left, "
            << millionWins << " by a million, " << abandoned << " abandoned; " << turnsPlayed
            << " turns (at most " << longestGame << " in a game), " << keys.keysRead << " keys\n";
}

}  // namespace
}  // namespace himur::testing
