// A randomized soak: many whole games driven by random keys (Esc, extended keys, digits,
// letters, Enter, Backspace) over small valid content, the rules of the game state checked
// after every turn and every game bounded in length.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <iostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "game/game.h"
#include "game_fixture.h"
#include "platform/key_codes.h"
#include "platform/program_stop.h"
#include "platform/scripted/key_script.h"
#include "platform/scripted/scripted_platform.h"
#include "text/cp862.h"

namespace himur::testing {
namespace {

// Keys made up on demand: every read gets a random byte, and while the timer polls, a key
// turns up now and then. An extended key arrives as its two bytes together.
class RandomKeysPlatform : public ScriptedPlatform {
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
    if (drawForReal) ScriptedPlatform::SetColor(colour);
  }
  void SetFillStyle(int16_t pattern, int16_t colour) override {
    if (drawForReal) ScriptedPlatform::SetFillStyle(pattern, colour);
  }
  void Bar(int16_t x1, int16_t y1, int16_t x2, int16_t y2) override {
    if (drawForReal) ScriptedPlatform::Bar(x1, y1, x2, y2);
  }
  void Line(int16_t x1, int16_t y1, int16_t x2, int16_t y2) override {
    if (drawForReal) ScriptedPlatform::Line(x1, y1, x2, y2);
  }
  void OutTextXY(int16_t x, int16_t y, std::string_view text) override {
    if (drawForReal) ScriptedPlatform::OutTextXY(x, y, text);
  }
  void StartTone(uint16_t hz) override {
    if (hz == 500) ++winnerScreens;
    ScriptedPlatform::StartTone(hz);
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
      pending_.push_back(kEsc);
    } else if (kind < 40) {
      pending_.push_back(0);  // an extended key: F1, arrows, Ctrl+F9, Alt+letters
      static const uint8_t scans[] = {59, 60, 72, 75, 77, 80, 102, 30, 16, 44};
      pending_.push_back(scans[std::uniform_int_distribution<size_t>(0, 9)(keys_)]);
    } else if (kind < 500) {
      pending_.push_back(pick(digits));
    } else if (kind < 650) {
      pending_.push_back(kEnter);
    } else if (kind < 700) {
      pending_.push_back(kBackspace);
    } else {
      pending_.push_back(pick(letters));
    }
  }

  std::mt19937 keys_;
  std::deque<uint8_t> pending_;
};

// The rest of a game turn by turn through the game's own PlayTurn, with `afterTurn` after
// each turn (it may end the game by setting abortRequested), then the game's own end.
void PlayLookingAfterEachTurn(Game& g, const std::function<void()>& afterTurn) {
  bool goesOn = true;
  while (goesOn) {
    goesOn = g.PlayTurn();
    afterTurn();
    goesOn = goesOn && !g.state.abortRequested;
  }
  g.EndGame();
}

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
    PlayLookingAfterEachTurn(g, afterTurn);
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

// Whether the turn just played ended the game: one player left, or one with a million.
bool GameIsOver(const GameState& s) {
  bool million = false;
  for (int slot = 1; slot <= s.playerCount; ++slot)
    million = million || s.balances[slot] >= 1'000'000;
  return s.playerCount < 2 || million;
}

// Players who stake everything on the best odds and mostly know the answer: their games end
// by a million or with one player left, never by Esc.
class BoldPlayersPlatform : public ScriptedPlatform {
 public:
  explicit BoldPlayersPlatform(uint32_t seed) : random_(seed) { SeedFallbackRandom(seed); }

  bool KeyAvailable() override { return phase_ == Phase::kAnswer || gameOver; }
  uint8_t ReadKey() override {
    if (gameOver) return 'k';
    switch (phase_) {
      case Phase::kStake:
        if (stake_.empty()) {
          stake_ = std::to_string(state->balances[state->currentPlayer]) + Keys("<Enter>");
        }
        if (stake_.size() == 1) phase_ = Phase::kSubject;
        return Next(stake_);
      case Phase::kSubject: {
        phase_ = Phase::kAnswer;
        int best = 1;
        for (int k = 2; k <= 4; ++k) {
          if (state->subjectOdds[k] > state->subjectOdds[best]) best = k;
        }
        return static_cast<uint8_t>('0' + best);
      }
      case Phase::kAnswer:
        break;
    }
    phase_ = Phase::kStake;
    const bool knows = std::bernoulli_distribution(0.8)(random_);
    const int wrong = state->correctSlot % 4 + 1;
    return static_cast<uint8_t>('0' + (knows ? state->correctSlot : wrong));
  }
  void SetColor(int16_t) override {}
  void Bar(int16_t, int16_t, int16_t, int16_t) override {}
  void OutTextXY(int16_t, int16_t, std::string_view) override {}

  const GameState* state = nullptr;  // the game being played, as its players see it
  bool gameOver = false;

 private:
  enum class Phase { kStake, kSubject, kAnswer };
  static uint8_t Next(std::string& keys) {
    const auto key = static_cast<uint8_t>(keys.front());
    keys.erase(0, 1);
    return key;
  }

  std::mt19937 random_;
  Phase phase_ = Phase::kStake;
  std::string stake_;
};

TEST_F(GameSoakTest, BoldGamesEndByAMillionOrWithOnePlayerLeft) {
  int millionWins = 0, lastPlayerWins = 0;
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    BoldPlayersPlatform keys(seed);
    Game g(keys, folder);
    keys.state = &g.state;
    g.StartNewGame();
    g.state.playerCount = static_cast<int16_t>(2 + seed % 3);
    for (int slot = 1; slot <= g.state.playerCount; ++slot) {
      g.state.playerNames[slot] = HebrewText(std::string(1, static_cast<char>('a' + slot)));
    }
    GameState before = g.state;
    int turns = 0;
    PlayLookingAfterEachTurn(g, [&] {
      ++turns;
      CheckTurn(before, g.state);
      before = g.state;
      keys.gameOver = GameIsOver(g.state) || turns > 200;
    });
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_LE(turns, 200) << "the game did not end";
    ASSERT_FALSE(g.state.abortRequested);
    if (g.state.playerCount == 1) {
      ++lastPlayerWins;
    } else {
      ++millionWins;
    }
  }
  EXPECT_GT(millionWins, 0);
  EXPECT_GT(lastPlayerWins, 0);
  std::cout << "bold games: " << millionWins << " won by a million, " << lastPlayerWins
            << " by the last player left\n";
}

// A copy of the soak's content with a few random faults: blank lines, bad or huge or
// negative numbers, lines cut or doubled, stray bytes, a Ctrl-Z, a file gone.
std::vector<std::string> SplitLines(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(bytes.substr(start, end - start));
  }
  return lines;
}

std::string Broken(const std::string& bytes, std::mt19937& random) {
  static const char* const kFaults[] = {"",    " ",    "12x",     "-1", "40000", "0",    "$7FFF",
                                        "-5x", "\x1a", "\x1b[2J", "\r", "7",     "q.dat"};
  std::vector<std::string> lines = SplitLines(bytes);
  const int faults = std::uniform_int_distribution<int>(1, 3)(random);
  for (int f = 0; f < faults && !lines.empty(); ++f) {
    const size_t at = std::uniform_int_distribution<size_t>(0, lines.size() - 1)(random);
    const std::string fault = kFaults[std::uniform_int_distribution<size_t>(0, 12)(random)];
    switch (std::uniform_int_distribution<int>(0, 4)(random)) {
      case 0:
        lines[at] = fault;
        break;
      case 1:
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), fault);
        break;
      case 2:
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at));
        break;
      case 3:
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), lines[at]);
        break;
      default:
        lines.resize(at);
        break;
    }
  }
  std::string broken;
  for (const std::string& line : lines) broken += line + "\r\n";
  return broken;
}

// Whether a stop is one docs/content-files.md documents, worded as it must be: the exact standard
// output line for its code, and one plain line on standard error.
void CheckDocumentedStop(const ProgramStop& stop) {
  static const int kCodes[] = {2, 3, 4, 5, 8, 99, 100, 106, 150, 201};
  ASSERT_NE(std::find(std::begin(kCodes), std::end(kCodes), stop.status), std::end(kCodes))
      << stop.status << ": " << stop.standardError;
  const std::string prefix =
      "Runtime error " + std::to_string(1000 + stop.status).substr(1) + " at 0001:00";
  ASSERT_TRUE(stop.standardOutput.starts_with(prefix)) << stop.standardOutput;
  ASSERT_EQ(stop.standardOutput.size(), prefix.size() + 5);
  ASSERT_TRUE(stop.standardOutput.ends_with("0.\r\n")) << stop.standardOutput;
  const std::string& words = stop.standardError;
  ASSERT_TRUE(words.ends_with("\n"));
  for (size_t i = 0; i + 1 < words.size(); ++i) {
    const auto byte = static_cast<unsigned char>(words[i]);
    ASSERT_TRUE(byte >= 0x20 && byte < 0x7F) << "byte " << int{byte} << " in " << words;
  }
}

TEST_F(GameSoakTest, GamesOnBrokenContentEndInPlayOrWithADocumentedReport) {
  // HIMUR_SOAK_GAMES sets the number of games for a long run.
  const char* knob = std::getenv("HIMUR_SOAK_GAMES");
  const int games = knob != nullptr ? std::max(1, std::atoi(knob)) : 300;
  const char* const kFiles[] = {"subject.dat", "a.dat",     "b.dat",
                                "true.dat",    "false.dat", "time.dat"};
  std::vector<std::string> valid;
  for (const char* name : kFiles) valid.push_back(temporary.Read(name));
  std::mt19937 random(20261222);
  int stopped = 0, played = 0;
  for (int game = 0; game < games; ++game) {
    SCOPED_TRACE(::testing::Message() << "game " << game);
    for (size_t f = 0; f < valid.size(); ++f) WriteContentFile(kFiles[f], valid[f]);
    const size_t victim = std::uniform_int_distribution<size_t>(0, valid.size() - 1)(random);
    if (std::uniform_int_distribution<int>(0, 19)(random) == 0) {
      std::filesystem::remove(folder / kFiles[victim]);
    } else {
      WriteContentFile(kFiles[victim], Broken(valid[victim], random));
    }
    BoldPlayersPlatform keys(random());
    Game g(keys, folder);
    keys.state = &g.state;
    int turns = 0;
    try {
      g.StartNewGame();
      g.state.playerCount = 2;
      g.state.playerNames[1] = HebrewText("a");
      g.state.playerNames[2] = HebrewText("b");
      PlayLookingAfterEachTurn(g, [&] { keys.gameOver = ++turns > 100 || GameIsOver(g.state); });
      ASSERT_LE(turns, 101) << "the game did not end";
      ++played;
    } catch (const ProgramStop& stop) {
      CheckDocumentedStop(stop);
      ASSERT_FALSE(HasFatalFailure());
      ++stopped;
    }
  }
  EXPECT_GT(stopped, 0);
  EXPECT_GT(played, 0);
  std::cout << games << " games on broken content: " << played << " played to the end, " << stopped
            << " stopped with a report\n";
}

}  // namespace
}  // namespace himur::testing
