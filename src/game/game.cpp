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
  settings_ = content_.ReadSettings();
  length_.Start(settings_);
  turn_ = 0;
  lengthReached_ = false;
  if (observer_ != nullptr) observer_->GameStarted();
}

bool Game::PlayGame() {
  while (PlayTurn()) {
  }
  return EndGame();
}

bool Game::PlayTurn() {
  // Registration has ended when the first turn begins: the quiz's minutes count from here.
  if (turn_ == 0 && length_.LimitsMinutes()) length_.StartClock(platform_.TimeOfDay());
  questionAsked_ = false;
  DrawFrame();
  TakeBet();
  ChooseSubjectAndQuestion();
  RunAnswerTimer();
  ++turn_;
  const int32_t balanceBefore = state.balances[state.currentPlayer];
  SettleAnswer();
  if (state.balances[state.currentPlayer] != balanceBefore) {
    length_.BalanceChanged(state.currentPlayer, turn_);
  }
  if (observer_ != nullptr && questionAsked_) TellTurnPlayed();
  bool gameOver = ReachedTarget();
  const int16_t countBefore = state.playerCount;
  const int16_t slotBefore = state.currentPlayer;
  RemoveBankruptPlayer();
  if (state.playerCount < countBefore) length_.PlayerRemoved(slotBefore, countBefore);
  if (state.playerCount < 2) gameOver = true;
  if (!state.abortRequested) {
    MoveToNextPlayer();
    if (!gameOver) {
      lengthReached_ = length_.LimitsMinutes() ? length_.Reached(platform_.TimeOfDay())
                                               : length_.ReachedRounds();
      gameOver = lengthReached_;
    }
  }
  return !gameOver && !state.abortRequested;
}

void Game::TellTurnPlayed() {
  TurnRecord record;
  record.turn = turn_;
  record.player = state.playerNames[state.currentPlayer];
  record.subject = askedSubject_;
  record.odds = state.questionLevel;
  record.stake = state.bet;
  record.question = state.questionText;
  const int given = state.chosenAnswer;
  if (given >= 1 && given <= 4) record.answerGiven = state.answers[given];
  record.outcome = given == state.correctSlot ? TurnOutcome::kRight
                   : given == 0               ? TurnOutcome::kTimeOut
                                              : TurnOutcome::kWrong;
  record.balanceAfter = state.balances[state.currentPlayer];
  observer_->TurnPlayed(record);
}

bool Game::EndGame() {
  if (observer_ != nullptr) observer_->GameEnded();
  if (state.playerCount == 1) {
    AnnounceWinner();
  } else if (lengthReached_) {
    state.currentPlayer = static_cast<int16_t>(length_.Richest(state.balances, state.playerCount));
    AnnounceWinner();
  }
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

void Game::DrawQuizBanner() {
  DrawBanner(platform_, settings_.titleLine, settings_.webAddressLine);
}

void Game::MoveToNextPlayer() {
  do {
    ++state.currentPlayer;
    if (state.currentPlayer > state.playerCount) {
      state.currentPlayer = 1;
      length_.RoundEnded();
    }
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
