// Counting a game's rounds and minutes, and the richest player when its length is reached.
#include "game/game_length.h"

#include "platform/clock_rules.h"

namespace himur {

namespace {

constexpr int kHundredthsPerMinute = 6000;

}  // namespace

void GameLength::Start(const QuizSettings& limits) {
  roundLimit_ = limits.rounds;
  minutes_ = limits.minutes;
  rounds_ = 0;
  start_ = {};
  since_ = {};
}

void GameLength::PlayerRemoved(int slot, int playerCountBefore) {
  for (int i = slot; i <= playerCountBefore - 1; ++i) since_[i] = since_[i + 1];
}

bool GameLength::Reached(const ClockReading& now) const {
  if (ReachedRounds()) return true;
  return minutes_ > 0 && HundredthsPast(start_, now) >= minutes_ * kHundredthsPerMinute;
}

int GameLength::Richest(const Slots<int32_t>& balances, int playerCount) const {
  int best = 1;
  for (int slot = 2; slot <= playerCount; ++slot) {
    const bool richer = balances[slot] > balances[best];
    const bool sameSooner = balances[slot] == balances[best] && since_[slot] < since_[best];
    if (richer || sameSooner) best = slot;
  }
  return best;
}

}  // namespace himur
