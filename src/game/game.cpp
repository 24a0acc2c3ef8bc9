// The spine of the program: setting up a new game, the turn loop with its move from player
// to player and its end, and the play-again prompt.
#include "game/game.h"

#include <algorithm>
#include <array>
#include <span>

#include "screen/draw_box.h"
#include "screen/draw_text.h"
#include "screen/frame.h"
#include "text/cp862.h"

namespace himur {

namespace {

// Reads right to left as: Do you want to play another game? (yes/no)
constexpr HebrewText kPlayAgainText = Cp862("(ל/כ) ?קחשמ דוע קחשל הצור התא םאה");

constexpr int32_t kStartingBalance = 1000;

// On the Israeli keyboard layout the key F types כ, the first letter of כן (yes), and the key K
// types ל, the first letter of לא (no): the prompt's "(כ/ל)" names them, and the keys are read
// as the Latin letters they send.
bool IsYesKey(uint8_t key) {
  return key == 'f' || key == 'F';
}
bool IsNoKey(uint8_t key) {
  return key == 'k' || key == 'K';
}

}  // namespace

Game::Game(Platform& platformIn, const std::filesystem::path& contentFolder)
    : platform_(platformIn), content_(platformIn, contentFolder) {}

void Game::Run() {
  bool anotherGame = true;
  while (anotherGame) {
    StartNewGame();
    RegisterPlayers();
    anotherGame = PlayGame();
  }
}

void Game::StartNewGame() {
  platform_.InitGraph();
  platform_.SeedRandomFromClock();
  platform_.StopTone();
  state.playerCount = 0;
  DrawFrame();
  for (int slot = 1; slot <= 4; ++slot) state.balances[slot] = kStartingBalance;
  state.currentPlayer = 1;
  state.bet = 1;
  state.abortRequested = false;
}

bool Game::PlayGame() {
  while (PlayTurn()) {
  }
  return EndGame();
}

bool Game::PlayTurn() {
  DrawFrame();
  TakeBet();
  ChooseSubjectAndQuestion();
  RunAnswerTimer();
  SettleAnswer();
  bool gameOver = ReachedTarget();
  RemoveBankruptPlayer();
  if (state.playerCount < 2) gameOver = true;
  if (!state.abortRequested) MoveToNextPlayer();
  return !gameOver && !state.abortRequested;
}

bool Game::EndGame() {
  if (state.playerCount == 1) AnnounceWinner();
  return AskToPlayAgain();
}

void Game::DrawFrame() {
  std::array<ScoreboardRow, 4> rows;
  const int count = std::clamp<int>(state.playerCount, 0, 4);
  for (int i = 1; i <= count; ++i) {
    rows[static_cast<size_t>(i - 1)] = {state.playerNames[i], state.balances[i]};
  }
  himur::DrawFrame(platform_, std::span(rows).first(static_cast<size_t>(count)));
}

void Game::MoveToNextPlayer() {
  do {
    ++state.currentPlayer;
    if (state.currentPlayer > state.playerCount) state.currentPlayer = 1;
  } while (state.balances[state.currentPlayer] == 0 && state.playerCount >= 2);
}

bool Game::AskToPlayAgain() {
  BlankBox(platform_, kPlayingArea);
  DrawRightAligned(platform_, kPlayAgainPrompt, kPlayAgainText);
  uint8_t key = 0;
  do {
    key = platform_.ReadKey();
  } while (!IsYesKey(key) && !IsNoKey(key) && !state.abortRequested);
  return IsYesKey(key);
}

}  // namespace himur
