// The arithmetic of the real clock as pure functions of a given local time: the reading the
// game sees, and how long a wait for the clock sleeps. The polls never sleep; the waits do.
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

// A sleep from `time` into the next hundredth, with one millisecond more for a wait that
// wakes early by rounding.
int NextHundredthSleepMs(const LocalTime& time);

// How long a wait for the first reading `hundredths` past `after` sleeps at `time`, when the
// caller's last reading of the clock was `lastRead`: as ClockWaitMs says; and where that is
// nothing (the reading has come, or the clock reads something the wait cannot tell from
// later) but the reading is still `lastRead`, which the caller's loop has already found does
// not end it, into the next hundredth, so that a loop the wait cannot judge reads the clock
// once a hundredth instead of spinning.
int WaitSleepMs(const LocalTime& time, const ClockReading& after, int hundredths,
                const ClockReading& lastRead);

}  // namespace himur
