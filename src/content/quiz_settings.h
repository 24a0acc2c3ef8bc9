// A quiz's own settings, with the values of the game as it always played: the answer time,
// the game's length and the banner's two lines, and the limits the game and the tool share.
#pragma once

#include <cstddef>
#include <cstdint>

#include "screen/banner_texts.h"
#include "text/hebrew_text.h"

namespace himur {

namespace settings {

// A step of the answer bar ends at the first reading this many hundredths past its start.
inline constexpr int kDefaultStepHundredths = 11;
inline constexpr int kLongestStepHundredths = 99;
// The value that stands for no answer time: the bar stays full until an answer or Esc.
inline constexpr int kNoAnswerTime = 0;
// Rounds and minutes: 0 is no limit; a limit lies in 1..the largest.
inline constexpr int kMostRounds = 999;
inline constexpr int kMostMinutes = 999;
// The banner's lines: the title in Hebrew (CP862, visual order), the address in ASCII.
inline constexpr size_t kTitleBytes = 47;
inline constexpr size_t kAddressBytes = 32;

// A byte that the title line may hold: printable ASCII or a Hebrew letter of CP862.
constexpr bool IsTitleByte(uint8_t byte) {
  return (byte >= 32 && byte <= 126) || (byte >= 0x80 && byte <= 0x9A);
}
// A byte that the address line may hold: printable ASCII.
constexpr bool IsAddressByte(uint8_t byte) {
  return byte >= 32 && byte <= 126;
}

}  // namespace settings

struct QuizSettings {
  int stepHundredths = settings::kDefaultStepHundredths;  // or settings::kNoAnswerTime
  int rounds = 0;                                         // 0: the game has no round limit
  int minutes = 0;                                        // 0: the game has no time limit
  HebrewText titleLine = kTitleLine;
  HebrewText webAddressLine = kWebAddressLine;

  bool HasAnswerTime() const { return stepHundredths != settings::kNoAnswerTime; }
  friend bool operator==(const QuizSettings&, const QuizSettings&) = default;
};

}  // namespace himur
