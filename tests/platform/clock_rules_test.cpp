// The real clock's rules on a fake time source: readings at their edges, where the sleeps
// of keyboard and clock polls end, and the answer timer's steps and the settlement pause
// timed through a loop of polls that sleep as the window's polls do.
#include "platform/clock_rules.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace himur {
namespace {

constexpr int64_t kUsPerSecond = 1000000;
constexpr int64_t kUsPerHundredth = 10000;

LocalTime TimeAt(int64_t usSinceMidnight) {
  const int64_t seconds = usSinceMidnight / kUsPerSecond;
  return {static_cast<int>(seconds / 3600 % 24), static_cast<int>(seconds / 60 % 60),
          static_cast<int>(seconds % 60), static_cast<int>(usSinceMidnight % kUsPerSecond)};
}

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

// For every microsecond of a hundredth, and a wait that wakes up to 1 ms late: a keyboard
// poll from the first 7 ms wakes within the same hundredth, in its last 3 ms; from later it
// wakes in the first 2 ms of the next. A clock poll always wakes in the next hundredth.
TEST(ClockRules, SleepsEndWhereTheNextReadingBelongs) {
  for (int us = 0; us < kUsPerHundredth; ++us) {
    const LocalTime time{10, 0, 0, 370000 + us};
    for (const int lateUs : {0, 999}) {
      const int keyboardWake = us + KeyboardPollSleepMs(time) * 1000 + lateUs;
      if (us < 7000) {
        EXPECT_LT(keyboardWake, kUsPerHundredth) << us << " late " << lateUs;
        EXPECT_GE(keyboardWake, kUsPerHundredth - 3000) << us << " late " << lateUs;
      } else {
        EXPECT_GE(keyboardWake, kUsPerHundredth) << us << " late " << lateUs;
        EXPECT_LT(keyboardWake, kUsPerHundredth + 3000) << us << " late " << lateUs;
      }
      const int clockWake = us + ClockPollSleepMs(time) * 1000 + lateUs;
      EXPECT_GE(clockWake, kUsPerHundredth) << us;
      EXPECT_LT(clockWake, kUsPerHundredth + 3000) << us;
    }
  }
}

TEST(ClockRules, PacingSleepsOnlyOnARepeatedReadingWithoutAKeyboardSleep) {
  ClockPacing pacing;
  const ClockReading first{10, 0, 0, 5};
  EXPECT_FALSE(pacing.MustSleepBefore(first));
  pacing.Handed(first);
  EXPECT_TRUE(pacing.MustSleepBefore(first));
  EXPECT_FALSE(pacing.MustSleepBefore({10, 0, 0, 6}));
  pacing.KeyboardPollSlept();
  EXPECT_FALSE(pacing.MustSleepBefore(first));
  pacing.Handed(first);
  EXPECT_TRUE(pacing.MustSleepBefore(first)) << "a keyboard sleep counts once";
}

// The window's keyboard and clock polls on a fake clock: every poll costs a little time and
// every sleep wakes a little late, as a real event wait does.
class SimulatedPolls {
 public:
  SimulatedPolls(int64_t startUs, int lateUs) : now_(startUs), lateUs_(lateUs) {}

  bool KeyAvailable() {
    now_ += kPollCostUs;
    Sleep(KeyboardPollSleepMs(TimeAt(now_)));
    pacing_.KeyboardPollSlept();
    return false;
  }
  ClockReading TimeOfDay() {
    now_ += kPollCostUs;
    ClockReading reading = ReadingAt(TimeAt(now_));
    if (pacing_.MustSleepBefore(reading)) {
      Sleep(ClockPollSleepMs(TimeAt(now_)));
      reading = ReadingAt(TimeAt(now_));
    }
    pacing_.Handed(reading);
    return reading;
  }
  int64_t Now() const { return now_; }

 private:
  static constexpr int kPollCostUs = 30;
  void Sleep(int ms) { now_ += ms * 1000 + lateUs_; }

  int64_t now_;
  int lateUs_;
  ClockPacing pacing_;
};

int HundredthsSince(uint16_t start, uint16_t now) {
  return (now - start + 100) % 100;
}

// The answer timer's loop without a key: 150 steps, each ending at the first reading more
// than 10 hundredths after its start.
int64_t UnansweredTimerUs(SimulatedPolls& polls) {
  const int64_t begin = polls.Now();
  for (int step = 0; step < 150; ++step) {
    const uint16_t start = polls.TimeOfDay().hundredths;
    while (!polls.KeyAvailable() && HundredthsSince(start, polls.TimeOfDay().hundredths) <= 10) {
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
      const uint16_t second = polls.TimeOfDay().second;
      while (polls.TimeOfDay().second == second) {
      }
    }
    const int64_t thirdChange = 8 * kUsPerSecond;
    EXPECT_GE(polls.Now(), thirdChange);
    EXPECT_LT(polls.Now(), thirdChange + kUsPerHundredth + 2000);
  }
}

}  // namespace
}  // namespace himur
