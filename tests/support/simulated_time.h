// Local times for tests that run the clock rules on a simulated clock, counted in
// microseconds since midnight.
#pragma once

#include <cstdint>

#include "platform/clock_rules.h"

namespace himur {

constexpr int64_t kUsPerSecond = 1000000;
constexpr int64_t kUsPerHundredth = 10000;

// The local time `usSinceMidnight` microseconds after midnight, days wrapping.
constexpr LocalTime LocalTimeAt(int64_t usSinceMidnight) {
  const int64_t seconds = usSinceMidnight / kUsPerSecond;
  return {static_cast<int>(seconds / 3600 % 24), static_cast<int>(seconds / 60 % 60),
          static_cast<int>(seconds % 60), static_cast<int>(usSinceMidnight % kUsPerSecond)};
}

// Microseconds since midnight of a time of day.
constexpr int64_t UsAt(int hour, int minute, int second, int microsecond = 0) {
  return ((hour * 60LL + minute) * 60 + second) * kUsPerSecond + microsecond;
}

}  // namespace himur
