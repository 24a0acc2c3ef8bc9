// The answer timer: the shrinking striped bar and the answer key read meanwhile.
#include "game/game.h"
#include "platform/clock_rules.h"
#include "platform/key_codes.h"
#include "screen/draw_box.h"
#include "screen/draw_text.h"
#include "screen/screen_layout.h"
#include "text/cp862.h"

namespace himur {

namespace {

// Reads right to left as "Time:".
constexpr HebrewText kTimeLabelText = Cp862(":ןמז");

// Column x of the bar is drawn in colour x - 300 (shown modulo 16): stripes of every colour.
constexpr int kBarColourBelowX = 300;
constexpr int16_t kLastStep = 150;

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
  for (int16_t x = kTimeBar.left; x <= kTimeBar.right; ++x) {
    platform_.SetColor(static_cast<int16_t>(x - kBarColourBelowX));
    platform_.Line(x, kTimeBar.top, x, kTimeBar.bottom);
  }
  DrawRightAligned(platform_, kTimeLabel, kTimeLabelText);
  uint8_t key = '0';
  platform_.SetColor(kBlack);

  if (!state.abortRequested)
    key = settings_.HasAnswerTime() ? RunTimerSteps(step) : WaitForAnswerKey();

  if (key == kEsc) state.abortRequested = true;
  state.chosenAnswer = step >= kLastStep ? 0 : static_cast<int16_t>(key - '0');
}

uint8_t Game::RunTimerSteps(int16_t& step) {
  const int stepHundredths = settings_.stepHundredths;
  // The game's own step counts the hundredths modulo 100. A longer step counts them on the
  // whole time of day, so that a reading that comes late, past a whole second after the
  // start, still ends it instead of counting from 0 again.
  const bool countWholeTime = stepHundredths > settings::kDefaultStepHundredths;
  uint8_t key = '0';
  do {
    const ClockReading start = platform_.TimeOfDay();
    // Poll so that a key press ends the step at once; between polls the platform sleeps
    // until a key or the first reading that can end the step.
    while (!platform_.KeyAvailable()) {
      const ClockReading now = platform_.TimeOfDay();
      const int elapsed = countWholeTime ? HundredthsPast(start, now)
                                         : HundredthsSince(start.hundredths, now.hundredths);
      if (elapsed >= stepHundredths) break;
      platform_.WaitForKeyOrClock(start, static_cast<uint16_t>(stepHundredths));
    }
    while (platform_.KeyAvailable()) key = platform_.ReadKey();
    ++step;
    const auto column = static_cast<int16_t>(kTimeBar.left - 1 + step);
    platform_.Line(column, kTimeBar.top, column, kTimeBar.bottom);
  } while (step != kLastStep && !IsAnswerKey(key) && key != kEsc);
  return key;
}

uint8_t Game::WaitForAnswerKey() {
  // No answer time: the bar stays full; every waiting key is read, the last one counting.
  uint8_t key = '0';
  do {
    key = platform_.ReadKey();
    while (platform_.KeyAvailable()) key = platform_.ReadKey();
  } while (!IsAnswerKey(key) && key != kEsc);
  return key;
}

}  // namespace himur
