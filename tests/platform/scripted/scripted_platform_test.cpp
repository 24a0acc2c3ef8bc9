// The test double's waits for the clock: the fake time passes reading by reading as the
// caller's polling loop would move it, up to the first reading the wait is for or a key,
// without taking a reading.
#include "platform/scripted/scripted_platform.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace himur {
namespace {

struct WaitCase {
  const char* name;
  int64_t clock;  // the time of the next reading when the wait begins
  int64_t step;   // the clock's step at each reading
  ClockReading after;
  uint16_t hundredths;
  bool keyEnds;        // WaitForKeyOrClock, else WaitForClock
  int64_t keyAt;       // -1: no key
  int64_t clockAfter;  // the time of the next reading when the wait is over
};

TEST(ScriptedPlatformWaits, TimePassesToTheFirstReadingTheWaitIsFor) {
  const WaitCase cases[] = {
      {"a step", At(12, 0, 0, 21), 1, {12, 0, 0, 20}, 11, true, -1, At(12, 0, 0, 31)},
      {"a step over the wrap of the hundredths",
       At(12, 0, 0, 97),
       1,
       {12, 0, 0, 95},
       11,
       true,
       -1,
       At(12, 0, 1, 6)},
      {"a coarse clock lands on its own readings",
       At(12, 0, 0, 98),
       3,
       {12, 0, 0, 95},
       11,
       true,
       -1,
       At(12, 0, 1, 7)},
      {"across midnight", At(23, 59, 59, 97), 1, {23, 59, 59, 95}, 11, true, -1, At(24, 0, 0, 6)},
      {"the next second", At(12, 0, 0, 41), 1, {12, 0, 0, 40}, 60, false, -1, At(12, 0, 1, 0)},
      {"a key ends it at the key's time",
       At(12, 0, 0, 21),
       1,
       {12, 0, 0, 20},
       11,
       true,
       At(12, 0, 0, 25),
       At(12, 0, 0, 25)},
      {"a key already waiting: no time passes",
       At(12, 0, 0, 21),
       1,
       {12, 0, 0, 20},
       11,
       true,
       At(12, 0, 0, 0),
       At(12, 0, 0, 21)},
      {"a key ends no wait for the clock alone",
       At(12, 0, 0, 41),
       1,
       {12, 0, 0, 40},
       60,
       false,
       At(12, 0, 0, 45),
       At(12, 0, 1, 0)},
      {"the reading has come: no time passes",
       At(12, 0, 0, 31),
       1,
       {12, 0, 0, 20},
       11,
       true,
       -1,
       At(12, 0, 0, 31)},
      {"a stopped clock: no time passes",
       At(12, 0, 0, 21),
       0,
       {12, 0, 0, 20},
       11,
       true,
       -1,
       At(12, 0, 0, 21)},
  };
  for (const WaitCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedPlatform platform;
    platform.SetClock(c.clock, c.step);
    if (c.keyAt >= 0) platform.PushKeyAt(c.keyAt, 'x');
    if (c.keyEnds) {
      platform.WaitForKeyOrClock(c.after, c.hundredths);
    } else {
      platform.WaitForClock(c.after, c.hundredths);
    }
    EXPECT_EQ(platform.Now(), c.clockAfter);
    EXPECT_EQ(platform.ClockReadings(), 0);
    EXPECT_EQ(platform.ClockWaits(), 1);
    EXPECT_EQ(platform.KeysLeft(), c.keyAt >= 0 ? 1u : 0u);
  }
}

}  // namespace
}  // namespace himur
