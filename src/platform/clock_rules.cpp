// The clock's readings and the sleeps of its polls, all within the 10 ms of a hundredth.
#include "platform/clock_rules.h"

#include <algorithm>

namespace himur {

namespace {

constexpr int kMicrosecondsPerHundredth = 10000;
constexpr int kMicrosecondsPerMs = 1000;
// A keyboard poll's sleep ends this long before the next hundredth...
constexpr int kKeyboardWakeBeforeUs = 2000;
// ...unless less than this is left of the hundredth: it then ends just after the next one.
constexpr int kKeyboardLateStartUs = 7000;

int MicrosecondsIntoHundredth(const LocalTime& time) {
  return time.microsecond % kMicrosecondsPerHundredth;
}

}  // namespace

ClockReading ReadingAt(const LocalTime& time) {
  return {static_cast<uint16_t>(time.hour), static_cast<uint16_t>(time.minute),
          static_cast<uint16_t>(time.second % 60),
          static_cast<uint16_t>(std::min(time.microsecond / kMicrosecondsPerHundredth, 99))};
}

uint32_t SeedOf(const ClockReading& t) {
  return ((t.hour * 60u + t.minute) * 60u + t.second) * 100u + t.hundredths;
}

int KeyboardPollSleepMs(const LocalTime& time) {
  const int us = MicrosecondsIntoHundredth(time);
  if (us < kKeyboardLateStartUs) {
    return (kMicrosecondsPerHundredth - kKeyboardWakeBeforeUs - us) / kMicrosecondsPerMs;
  }
  return (kMicrosecondsPerHundredth - us) / kMicrosecondsPerMs + 1;
}

int ClockPollSleepMs(const LocalTime& time) {
  const int ms = MicrosecondsIntoHundredth(time) / kMicrosecondsPerMs;
  return kMicrosecondsPerHundredth / kMicrosecondsPerMs - ms + 1;
}

}  // namespace himur
