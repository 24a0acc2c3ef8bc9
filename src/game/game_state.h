// The one record of the game: players, money, whose turn it is, the stake, the current
// question with its answers and odds, the answer given, and the Esc flag.
#pragma once

#include <array>
#include <cassert>
#include <cstdint>

#include "text/hebrew_text.h"

namespace himur {

// Four elements indexed 1..4.
template <typename T>
class Slots {
 public:
  constexpr T& operator[](int i) {
    assert(i >= 1 && i <= 4);
    return items_[static_cast<size_t>(i - 1)];
  }
  constexpr const T& operator[](int i) const {
    assert(i >= 1 && i <= 4);
    return items_[static_cast<size_t>(i - 1)];
  }
  friend constexpr bool operator==(const Slots&, const Slots&) = default;

 private:
  std::array<T, 4> items_{};
};

struct GameState {
  Slots<HebrewText> answers;
  int16_t correctSlot = 0;
  HebrewText questionText;
  int16_t chosenAnswer = 0;
  Slots<int32_t> balances;
  int32_t bet = 0;
  int16_t currentPlayer = 0;
  Slots<HebrewText> playerNames;
  int16_t playerCount = 0;
  int16_t questionLevel = 0;
  Slots<int16_t> subjectOdds;
  bool abortRequested = false;

  friend constexpr bool operator==(const GameState&, const GameState&) = default;
};

}  // namespace himur
