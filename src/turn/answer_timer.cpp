// The answer timer: the shrinking striped bar and the answer key read meanwhile.
#include "game/game.h"
#include "platform/key_codes.h"
#include "screen/draw_text.h"
#include "text/cp862.h"

namespace himur {

namespace {

// Reads right to left as "Time:".
constexpr HebrewText kTimeLabel = Cp862(":ןמז");

constexpr int16_t kBarLeft = 330;
constexpr int16_t kBarRight = 480;
constexpr int16_t kBarTop = 400;
constexpr int16_t kBarBottom = 408;
constexpr int16_t kLastStep = 150;
// A step ends at the first clock reading more than this many hundredths after its start.
constexpr int kStepHundredths = 10;

bool IsAnswerKey(uint8_t key) {
  return key >= '1' && key <= '4';
}

// Hundredths from `start` to `now`, allowing for the wrap from 99 to 0.
int HundredthsSince(uint16_t start, uint16_t now) {
  int elapsed = now - start;
  if (elapsed < 0) elapsed += 100;
  return elapsed;
}

}  // namespace

void Game::RunAnswerTimer() {
  int16_t step = 0;
  for (int16_t x = kBarLeft; x <= kBarRight; ++x) {
    platform.SetColor(static_cast<int16_t>(x - 300));
    platform.Line(x, kBarTop, x, kBarBottom);
  }
  DrawRightAligned(platform, 514, 400, kTimeLabel);
  uint8_t key = '0';
  platform.SetColor(0);

  if (!state.abortRequested) {
    do {
      const uint16_t start = platform.TimeOfDay().hundredths;
      // Poll without sleeping so that a key press ends the step at once.
      while (!platform.KeyAvailable() &&
             HundredthsSince(start, platform.TimeOfDay().hundredths) <= kStepHundredths) {
      }
      while (platform.KeyAvailable()) key = platform.ReadKey();
      ++step;
      const auto column = static_cast<int16_t>(kBarLeft - 1 + step);
      platform.Line(column, kBarTop, column, kBarBottom);
    } while (step != kLastStep && !IsAnswerKey(key) && key != kEsc);
  }

  if (key == kEsc) state.abortRequested = true;
  state.chosenAnswer = step >= kLastStep ? 0 : static_cast<int16_t>(key - '0');
}

}  // namespace himur
