// The real clock's rules on a fake time source: readings at their edges, where the sleeps
// of the waits for a reading some hundredths on end, and the answer timer's steps and the
// settlement pause timed through a loop of polls and waits that sleep as the window's do.
#include "platform/clock_rules.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "simulated_time.h"

namespace himur {
namespace {

TEST(ClockRules, ReadingsAtTheirEdges) {
  struct Case {
    LocalTime time;
    ClockReading reading;
  };
  const Case cases[] = {
      {{0, 0, 0, 0}, {0, 0, 0, 0}},
      {{12, 34, 56, 9999}, {12, 34, 56, 0}},
      {{12, 34, 56, 10000}, {12, 34, 56, 1}},
      {{23, 59, 59, 999999}, {23, 59, 59, 99}},
      {{23, 59, 60, 500000}, {23, 59, 0, 50}},  // a leap second reads as second 0
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadingAt(c.time), c.reading) << c.time.second << "." << c.time.microsecond;
  }
}

// For every microsecond of a hundredth, and a wait that wakes up to 1 ms late: a sleep into
// the next hundredth always wakes in it, in its first 3 ms.
TEST(ClockRules, SleepsEndWhereTheNextReadingBelongs) {
  for (int us = 0; us < kUsPerHundredth; ++us) {
    const LocalTime time{10, 0, 0, 370000 + us};
    for (const int lateUs : {0, 999}) {
      const int clockWake = us + NextHundredthSleepMs(time) * 1000 + lateUs;
      EXPECT_GE(clockWake, kUsPerHundredth) << us;
      EXPECT_LT(clockWake, kUsPerHundredth + 3000) << us;
    }
  }
}

// A wait whose reading has come, or that the clock fools, sleeps into the next hundredth
// only when the reading repeats the caller's last one.
TEST(ClockRules, AWaitSleepsOnlyOnARepeatedReading) {
  const ClockReading after{10, 0, 0, 20};
  const LocalTime came{10, 0, 1, 254000};  // reads 10:00:01.25, 105 past
  const ClockReading earlier{10, 0, 0, 30};
  EXPECT_EQ(WaitSleepMs(came, after, 11, earlier), 0);
  EXPECT_EQ(WaitSleepMs(came, after, 11, ReadingAt(came)), 7);
  const LocalTime setBack{9, 0, 0, 254000};
  EXPECT_EQ(WaitSleepMs(setBack, after, 11, earlier), 0);
  EXPECT_EQ(WaitSleepMs(setBack, after, 11, ReadingAt(setBack)), 7);
  EXPECT_EQ(WaitSleepMs({10, 0, 0, 253400}, after, 11, {10, 0, 0, 25}), 58);
}

// The window's keyboard and clock polls and its waits on a fake clock: every look at the clock
// costs a little time and every sleep wakes a little late, as a real event wait does. No key
// is ever pressed.
class SimulatedPolls {
 public:
  SimulatedPolls(int64_t startUs, int lateUs) : now_(startUs), lateUs_(lateUs) {}

  bool KeyAvailable() {
    now_ += kPollCostUs;
    return false;
  }
  ClockReading TimeOfDay() {
    now_ += kPollCostUs;
    lastRead_ = ReadingAt(LocalTimeAt(now_));
    return lastRead_;
  }
  void WaitForClock(const ClockReading& after, int hundredths) {
    for (;;) {
      now_ += kPollCostUs;
      const int ms = WaitSleepMs(LocalTimeAt(now_), after, hundredths, lastRead_);
      if (ms == 0) return;
      now_ += ms * 1000 + lateUs_;
    }
  }
  int64_t Now() const { return now_; }

 private:
  static constexpr int kPollCostUs = 30;

  int64_t now_;
  int lateUs_;
  ClockReading lastRead_{};
};

int HundredthsSince(uint16_t start, uint16_t now) {
  return (now - start + 100) % 100;
}

// The answer timer's loop without a key: 150 steps, each ending at the first reading more
// than 10 hundredths after its start.
int64_t UnansweredTimerUs(SimulatedPolls& polls) {
  const int64_t begin = polls.Now();
  for (int step = 0; step < 150; ++step) {
    const ClockReading start = polls.TimeOfDay();
    while (!polls.KeyAvailable() &&
           HundredthsSince(start.hundredths, polls.TimeOfDay().hundredths) <= 10) {
      polls.WaitForClock(start, 11);
    }
    polls.KeyAvailable();
  }
  return polls.Now() - begin;
}

// 150 steps of 11 hundredths are 16.5 s; a step a hundredth longer would make 18 s.
TEST(ClockRules, AnswerTimerStepsLastElevenHundredths) {
  for (const int64_t startUs : {int64_t{0}, 43200 * kUsPerSecond + 3456, 86399 * kUsPerSecond}) {
    for (const int lateUs : {0, 150, 900}) {
      SimulatedPolls polls(startUs, lateUs);
      const double seconds = static_cast<double>(UnansweredTimerUs(polls)) / kUsPerSecond;
      EXPECT_GE(seconds, 16.4) << "start " << startUs << " late " << lateUs;
      EXPECT_LE(seconds, 16.6) << "start " << startUs << " late " << lateUs;
    }
  }
}

// The settlement pause: three waits for the clock's seconds to change end within a
// hundredth of the third change of second.
TEST(ClockRules, SecondsWaitsEndJustAfterTheSecondChanges) {
  for (const int64_t startUs : {5 * kUsPerSecond, 5 * kUsPerSecond + 994000}) {
    SimulatedPolls polls(startUs, 500);
    for (int wait = 0; wait < 3; ++wait) {
      const ClockReading start = polls.TimeOfDay();
      while (polls.TimeOfDay().second == start.second) {
        polls.WaitForClock(start, HundredthsToNextSecond(start));
      }
    }
    const int64_t thirdChange = 8 * kUsPerSecond;
    EXPECT_GE(polls.Now(), thirdChange);
    EXPECT_LT(polls.Now(), thirdChange + kUsPerHundredth + 2000);
  }
}

TEST(ClockRules, HundredthsPastCountOnTheTimeOfDay) {
  struct Case {
    ClockReading from;
    ClockReading to;
    int past;
  };
  const Case cases[] = {
      {{10, 0, 0, 20}, {10, 0, 0, 31}, 11},
      {{10, 0, 0, 95}, {10, 0, 1, 6}, 11},        // the hundredths wrap
      {{10, 59, 59, 95}, {11, 0, 0, 6}, 11},      // the minute and the hour wrap
      {{23, 59, 59, 95}, {0, 0, 0, 6}, 11},       // midnight
      {{10, 0, 0, 20}, {10, 0, 1, 31}, 111},      // a second late: the hundredths alone say 11
      {{10, 0, 0, 20}, {10, 0, 0, 20}, 0},        // the same reading
      {{10, 0, 0, 20}, {10, 0, 0, 19}, 8639999},  // set back a hundredth: long past
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HundredthsPast(c.from, c.to), c.past)
        << c.from.second << "." << c.from.hundredths << " to " << c.to.second << "."
        << c.to.hundredths;
  }
}

// The sleep of a wait for the first reading N hundredths past `after`, from a given time:
// until the start of that hundredth and one millisecond, or none once it has come, or
// once the clock reads anything that the wait cannot tell from later (set back, a leap
// second, a reading a whole second late), leaving the waiting loop's own rule to decide.
TEST(ClockRules, WaitsSleepToTheFirstReadingThatCanEndThem) {
  struct Case {
    const char* name;
    ClockReading after;
    int hundredths;
    LocalTime now;
    int sleepMs;
  };
  const Case cases[] = {
      {"a step, 5 past its start", {10, 0, 0, 20}, 11, {10, 0, 0, 253400}, 58},
      {"a step just begun", {10, 0, 0, 20}, 11, {10, 0, 0, 200000}, 111},
      {"a step's last hundredth", {10, 0, 0, 20}, 11, {10, 0, 0, 309999}, 2},
      {"a step's end reached", {10, 0, 0, 20}, 11, {10, 0, 0, 310000}, 0},
      {"the hundredths wrap from 95 to 6", {10, 0, 0, 95}, 11, {10, 0, 0, 970000}, 91},
      {"the wrap, in the next second", {10, 0, 0, 95}, 11, {10, 0, 1, 45000}, 16},
      {"the minute wraps", {10, 0, 59, 95}, 11, {10, 0, 59, 999000}, 62},
      {"the hour wraps", {10, 59, 59, 90}, 11, {11, 0, 0, 0}, 11},
      {"midnight", {23, 59, 59, 95}, 11, {0, 0, 0, 30000}, 31},
      {"to the next second", {10, 0, 0, 40}, 60, {10, 0, 0, 400500}, 601},
      {"a whole second from a whole second", {10, 0, 0, 0}, 100, {10, 0, 0, 5000}, 996},
      {"a reading that comes late", {10, 0, 0, 20}, 11, {10, 0, 0, 450000}, 0},
      {"a reading a second late", {10, 0, 0, 20}, 11, {10, 0, 1, 250000}, 0},
      {"a leap second reads as second 0", {23, 59, 59, 95}, 11, {23, 59, 60, 20000}, 0},
      {"the clock set back an hour", {10, 0, 0, 20}, 11, {9, 0, 0, 250000}, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ClockWaitMs(c.now, c.after, c.hundredths), c.sleepMs) << c.name;
  }
}

// From every microsecond of a step, a wait that wakes up to 1 ms late wakes in the first
// 3 ms of the hundredth that ends the step, where the polling loop would have read it.
TEST(ClockRules, WaitsWakeEarlyInTheHundredthThatEndsThem) {
  const ClockReading start{10, 0, 0, 95};
  const int64_t startUs = UsAt(10, 0, 0, 950000);
  const int64_t endUs = startUs + 11 * kUsPerHundredth;
  for (int64_t us = startUs; us < endUs; us += 7) {
    for (const int lateUs : {0, 999}) {
      const int64_t wake = us + ClockWaitMs(LocalTimeAt(us), start, 11) * 1000 + lateUs;
      ASSERT_GE(wake, endUs) << us - startUs << " late " << lateUs;
      ASSERT_LT(wake, endUs + 3000) << us - startUs << " late " << lateUs;
    }
  }
}

}  // namespace
}  // namespace himur
