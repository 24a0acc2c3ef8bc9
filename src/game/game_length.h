// The end of a game by its length, where the quiz sets one: after a number of rounds, or at
// the end of the turn running a number of minutes after registration, the richest player winning.
#pragma once

#include <cstdint>

#include "content/quiz_settings.h"
#include "game/game_state.h"
#include "platform/platform.h"

namespace himur {

class GameLength {
 public:
  // A new game with the quiz's `limits`.
  void Start(const QuizSettings& limits);
  // Registration ended at `now`: the minutes count from it.
  void StartClock(const ClockReading& now) { start_ = now; }
  bool LimitsMinutes() const { return minutes_ > 0; }

  // The current player's balance changed in turn `turn` (1, 2, ...) to a new sum.
  void BalanceChanged(int slot, int turn) { since_[slot] = turn; }
  // The player in `slot` left; the later ones moved down one slot (as the balances did).
  void PlayerRemoved(int slot, int playerCountBefore);
  // The move to the next player wrapped to slot 1: a round ended.
  void RoundEnded() { ++rounds_; }

  // True when the rounds are played or, at `now`, the minutes have passed.
  bool Reached(const ClockReading& now) const;
  bool ReachedRounds() const { return roundLimit_ > 0 && rounds_ >= roundLimit_; }

  // The slot of the richest of slots 1..playerCount; of players with the same sum, the one
  // whose balance has stood at it since the earliest turn, and of those the first slot.
  int Richest(const Slots<int32_t>& balances, int playerCount) const;

 private:
  int roundLimit_ = 0;
  int minutes_ = 0;
  int rounds_ = 0;
  ClockReading start_{};
  Slots<int> since_;  // the turn in which each slot's balance last changed; 0 for none
};

}  // namespace himur
