// The clock's readings and the sleeps of the waits for a reading some hundredths on, within
// the 10 ms of a hundredth.
#include "platform/clock_rules.h"

#include <algorithm>

namespace himur {

namespace {

constexpr int kMicrosecondsPerHundredth = 10000;
constexpr int kMicrosecondsPerMs = 1000;
constexpr int kMsPerHundredth = 10;
constexpr int kHundredthsPerDay = 24 * 60 * 60 * 100;

int MicrosecondsIntoHundredth(const LocalTime& time) {
  return time.microsecond % kMicrosecondsPerHundredth;
}

uint32_t HundredthsSinceMidnight(const ClockReading& t) {
  return ((t.hour * 60u + t.minute) * 60u + t.second) * 100u + t.hundredths;
}

}  // namespace

ClockReading ReadingAt(const LocalTime& time) {
  return {static_cast<uint16_t>(time.hour), static_cast<uint16_t>(time.minute),
          static_cast<uint16_t>(time.second % 60),
          static_cast<uint16_t>(std::min(time.microsecond / kMicrosecondsPerHundredth, 99))};
}

uint32_t SeedOf(const ClockReading& t) {
  return HundredthsSinceMidnight(t);
}

int HundredthsPast(const ClockReading& from, const ClockReading& to) {
  const int64_t past = int64_t{HundredthsSinceMidnight(to)} - HundredthsSinceMidnight(from);
  return static_cast<int>(past < 0 ? past + kHundredthsPerDay : past);
}

int ClockWaitMs(const LocalTime& time, const ClockReading& after, int hundredths) {
  const int left = hundredths - HundredthsPast(after, ReadingAt(time));
  if (left <= 0) return 0;
  return left * kMsPerHundredth - MicrosecondsIntoHundredth(time) / kMicrosecondsPerMs + 1;
}

int NextHundredthSleepMs(const LocalTime& time) {
  const int ms = MicrosecondsIntoHundredth(time) / kMicrosecondsPerMs;
  return kMicrosecondsPerHundredth / kMicrosecondsPerMs - ms + 1;
}

int WaitSleepMs(const LocalTime& time, const ClockReading& after, int hundredths,
                const ClockReading& lastRead) {
  const int ms = ClockWaitMs(time, after, hundredths);
  if (ms == 0 && ReadingAt(time) == lastRead) return NextHundredthSleepMs(time);
  return ms;
}

}  // namespace himur
