// The arithmetic of the real clock as pure functions of a given local time: the reading the
// game sees, how long a keyboard or clock poll may sleep, and when a clock poll must sleep.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace himur {

// A local time of day to the microsecond; `second` is 60 during a leap second.
struct LocalTime {
  int hour = 0;
  int minute = 0;
  int second = 0;
  int microsecond = 0;  // 0..999999 into the second
};

// The clock as the game reads it: hours, minutes, seconds and whole hundredths.
ClockReading ReadingAt(const LocalTime& time);

// The random source's seed from a clock reading: the hundredths since midnight.
uint32_t SeedOf(const ClockReading& reading);

// A keyboard poll that finds no key may sleep this long; the game reads the clock right
// after. The sleep ends about 2 ms before the next hundredth, or, from the last 3 ms of a
// hundredth on, just after it: a reading that belongs in this hundredth is never pushed
// into the next, which would stretch a timed step.
int KeyboardPollSleepMs(const LocalTime& time);

// A clock poll that finds the hundredth already handed out sleeps until the next one,
// with one millisecond more for a wait that wakes early by rounding.
int ClockPollSleepMs(const LocalTime& time);

// When a clock poll must sleep before it reads: a loop that polls the keyboard and the
// clock in turn sleeps once in each round, in the keyboard poll, so that its clock
// readings are not made late by a second sleep.
class ClockPacing {
 public:
  // A keyboard poll found no key and slept.
  void KeyboardPollSlept() { keyboardPollSlept_ = true; }
  // True when `reading` repeats the one last handed out and no keyboard poll slept since:
  // the poll then sleeps (ClockPollSleepMs) and reads again.
  bool MustSleepBefore(const ClockReading& reading) const {
    return reading == lastHanded_ && !keyboardPollSlept_;
  }
  // The reading handed to the game.
  void Handed(const ClockReading& reading) {
    lastHanded_ = reading;
    keyboardPollSlept_ = false;
  }

 private:
  ClockReading lastHanded_{};
  bool keyboardPollSlept_ = false;
};

}  // namespace himur
