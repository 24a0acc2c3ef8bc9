// End-of-turn bookkeeping: the target of a million, removal of bankrupt players, the winner.
#include "game/game.h"
#include "screen/draw_box.h"
#include "screen/draw_text.h"
#include "text/cp862.h"

namespace himur {

namespace {

constexpr int32_t kLastBalanceShort = 999'999;  // one more wins

// Reads right to left as: And the winner is:...
constexpr HebrewText kWinnerIsText = Cp862("...:אוה חצנמהו");

// Each pair is sounded before and after the name is drawn.
constexpr uint16_t kTonesBeforeName[] = {500, 1000};
constexpr uint16_t kTonesAfterName[] = {5000, 10000};

// Starts the tone and keeps it until the clock's seconds change; the tone stays on after.
void HoldTone(Platform& platform, uint16_t hz) {
  platform.StartTone(hz);
  const ClockReading start = platform.TimeOfDay();
  while (platform.TimeOfDay().second == start.second) {
    platform.WaitForClock(start, HundredthsToNextSecond(start));
  }
}

}  // namespace

bool Game::ReachedTarget() {
  if (state.balances[state.currentPlayer] <= kLastBalanceShort) return false;
  AnnounceWinner();
  return true;
}

void Game::RemoveBankruptPlayer() {
  if (state.balances[state.currentPlayer] > 0) return;
  for (int i = state.currentPlayer; i <= state.playerCount - 1; ++i) {
    state.balances[i] = state.balances[i + 1];
    state.playerNames[i] = state.playerNames[i + 1];
  }
  --state.playerCount;
  --state.currentPlayer;
}

void Game::AnnounceWinner() {
  if (state.abortRequested) return;
  BlankBox(platform_, kPlayingArea);
  DrawQuizBanner();
  DrawRightAligned(platform_, kWinnerIs, kWinnerIsText);
  for (const uint16_t hz : kTonesBeforeName) HoldTone(platform_, hz);
  DrawRightAligned(platform_, kWinnerName, state.playerNames[state.currentPlayer]);
  for (const uint16_t hz : kTonesAfterName) HoldTone(platform_, hz);
  platform_.StopTone();
}

}  // namespace himur
