// The arithmetic of the real clock as pure functions of a given local time: the reading the
// game sees, how long a keyboard poll, a clock poll or a wait for the clock may sleep, and
// when a poll must sleep.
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

// Hundredths from the reading `from` to the reading `to` on the time of day, across midnight.
// A `to` before `from` (the clock set back, or a leap second read as second 0) comes out as
// nearly a whole day: long past.
int HundredthsPast(const ClockReading& from, const ClockReading& to);

// A wait for the first reading `hundredths` (1..100) past `after` may sleep this long at
// `time`: 0 when the reading at `time` already is that far past, else until the start of
// that hundredth, with one millisecond more for a wait that wakes early by rounding. Worked
// out afresh from every time, it is never longer than `hundredths` hundredths and that
// millisecond, whatever the clock did.
int ClockWaitMs(const LocalTime& time, const ClockReading& after, int hundredths);

// A keyboard poll that finds no key may sleep this long; the game reads the clock right
// after. The sleep ends about 2 ms before the next hundredth, or, from the last 3 ms of a
// hundredth on, just after it: a reading that belongs in this hundredth is never pushed
// into the next, which would stretch a timed step.
int KeyboardPollSleepMs(const LocalTime& time);

// A clock poll that finds the hundredth already handed out sleeps until the next one,
// with one millisecond more for a wait that wakes early by rounding.
int ClockPollSleepMs(const LocalTime& time);

// When a poll must sleep: a loop that polls the keyboard and the clock in turn sleeps once
// in each round, in the keyboard poll, so that its clock readings are not made late by a
// second sleep; a loop that waits for the clock sleeps in its waits alone.
class ClockPacing {
 public:
  // A keyboard poll found no key and slept.
  void KeyboardPollSlept() { keyboardPollSlept_ = true; }
  // False in the hundredth in which a wait for the clock ended: the loop that waits makes
  // its few polls between two waits without sleeping.
  bool PollMaySleep(const ClockReading& reading) const { return !waited_ || reading != waitEnd_; }
  // True when `reading` repeats the one last handed out, no keyboard poll slept since and
  // a poll may sleep: the poll then sleeps (ClockPollSleepMs) and reads again.
  bool MustSleepBefore(const ClockReading& reading) const {
    return reading == lastHanded_ && !keyboardPollSlept_ && PollMaySleep(reading);
  }
  // The reading handed to the game.
  void Handed(const ClockReading& reading) {
    lastHanded_ = reading;
    keyboardPollSlept_ = false;
  }
  // How long a wait for the first reading `hundredths` past `after` sleeps at `time`: as
  // ClockWaitMs says, and into the next hundredth where that would hand out the reading
  // last handed out again, which the waiting loop has already found does not end its wait.
  int WaitSleepMs(const LocalTime& time, const ClockReading& after, int hundredths) const;
  // A wait for the clock ended at `reading`.
  void WaitEnded(const ClockReading& reading) {
    waited_ = true;
    waitEnd_ = reading;
  }

 private:
  ClockReading lastHanded_{};
  bool keyboardPollSlept_ = false;
  bool waited_ = false;
  ClockReading waitEnd_{};
};

}  // namespace himur
