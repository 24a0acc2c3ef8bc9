// The shared polls and waits of the real platforms on a simulated clock, under the game's own
// answer timer, settlement pause and winner's tones: every step and wait ends on the reading
// a loop of polls would end it on, a key still ends a step at once, and the backend sleeps
// about once a step instead of twice a hundredth.
#include "platform/polling_platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <stdexcept>

#include "game_fixture.h"
#include "simulated_time.h"

namespace himur::testing {
namespace {

constexpr int64_t kUsPerDay = 24 * 3600 * kUsPerSecond;

// A backend on a simulated clock: every look at the clock costs a little time, and a sleep
// ends a little late, or at once when a key is pressed meanwhile, as an event wait does.
class SimulatedPlatform final : public PollingPlatform {
 public:
  SimulatedPlatform(int64_t startUs, int lateUs) : now_(startUs), lateUs_(lateUs) {
    OpenGraphics(true);
  }

  void InitGraph() override { OpenGraphics(true); }
  void StartTone(uint16_t) override {}
  void StopTone() override {}

  void PressAt(int64_t us, uint8_t byte) { presses_.push_back({us, byte}); }
  // From `atUs` on, the clock reads `byUs` off the simulated time (set forward or back).
  void SetClockAt(int64_t atUs, int64_t byUs) {
    clockSetAtUs_ = atUs;
    clockSetByUs_ = byUs;
  }
  int64_t NowUs() const { return now_; }
  int Sleeps() const { return sleeps_; }

 private:
  struct Press {
    int64_t atUs;
    uint8_t byte;
  };
  static constexpr int kPollCostUs = 30;

  void Pump() override {
    while (!presses_.empty() && presses_.front().atUs <= now_) {
      KeyTranslation key;
      key.kind = KeyTranslation::Kind::kBytes;
      key.count = 1;
      key.bytes = {presses_.front().byte, 0};
      QueueKeyBytes(key);
      presses_.pop_front();
    }
  }

  void Wait(int longestMs) override {
    ++sleeps_;
    if (longestMs == kUntilAnEvent && presses_.empty()) {
      throw std::logic_error("a wait for a key that never comes");
    }
    int64_t until =
        longestMs == kUntilAnEvent ? presses_.front().atUs : now_ + longestMs * 1000LL + lateUs_;
    if (!presses_.empty()) until = std::min(until, presses_.front().atUs);
    now_ = std::max(now_, until);
    Pump();
  }

  LocalTime Now() override {
    now_ += kPollCostUs;
    const int64_t clockUs = now_ + (now_ >= clockSetAtUs_ ? clockSetByUs_ : 0);
    return LocalTimeAt((clockUs % kUsPerDay + kUsPerDay) % kUsPerDay);
  }

  int64_t now_;
  int lateUs_;
  std::deque<Press> presses_;
  int64_t clockSetAtUs_ = INT64_MAX;
  int64_t clockSetByUs_ = 0;
  int sleeps_ = 0;
};

// The start of the hundredth that a time falls in.
constexpr int64_t HundredthOf(int64_t us) {
  return us / kUsPerHundredth * kUsPerHundredth;
}

// The first reading of the timer is taken at the first poll, one poll's cost after the start;
// its 150 steps of 11 hundredths end in the hundredth 1650 on, early in it.
::testing::AssertionResult EndsEarlyInHundredth(int64_t endUs, int64_t hundredthUs) {
  if (endUs >= hundredthUs && endUs < hundredthUs + 3000) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "ended " << endUs - hundredthUs << " us from the start "
                                       << "of the hundredth the polling loop would end it in";
}

class PollingPlatformTest : public GameTest {};

TEST_F(PollingPlatformTest, UnansweredTimerEndsEveryStepOnTheReadingOfThePollingLoop) {
  const int64_t starts[] = {UsAt(12, 0, 0, 3456), UsAt(12, 0, 0, 951000), UsAt(23, 59, 58, 500000),
                            UsAt(9, 59, 59, 995000 - 30)};
  for (const int64_t startUs : starts) {
    for (const int lateUs : {0, 150, 900}) {
      SCOPED_TRACE(::testing::Message() << "start " << startUs << ", late " << lateUs);
      SimulatedPlatform platform(startUs, lateUs);
      Game game(platform, folder);
      game.RunAnswerTimer();
      EXPECT_EQ(game.state.chosenAnswer, 0);
      const int64_t firstReading = HundredthOf(startUs + 30);
      EXPECT_TRUE(EndsEarlyInHundredth(platform.NowUs(), firstReading + 1650 * kUsPerHundredth));
      EXPECT_LE(platform.Sleeps(), 151) << "more than one sleep a step";
    }
  }
}

// The clock set an hour forward or back, or a minute back, keeps its hundredths: the steps
// go on as before; the waits that it fools return at once and leave the steps to the polls.
TEST_F(PollingPlatformTest, ClockSetForwardOrBackChangesNoStep) {
  const int64_t startUs = UsAt(12, 0, 0, 3456);
  for (const int64_t byUs : {3600 * kUsPerSecond, -3600 * kUsPerSecond, -60 * kUsPerSecond}) {
    SCOPED_TRACE(byUs);
    SimulatedPlatform platform(startUs, 150);
    platform.SetClockAt(startUs + 5 * kUsPerSecond + 45678, byUs);
    Game game(platform, folder);
    game.RunAnswerTimer();
    EXPECT_TRUE(
        EndsEarlyInHundredth(platform.NowUs(), HundredthOf(startUs + 30) + 1650 * kUsPerHundredth));
    EXPECT_LE(platform.Sleeps(), 151 + 22) << "the waits fooled poll more than a step long";
  }
}

TEST_F(PollingPlatformTest, AKeyEndsItsStepAtOnce) {
  struct Case {
    int step;  // the key is pressed inside this step, 4.1234 hundredths after it began
    uint8_t key;
    int16_t chosenAnswer;
    int blanked;
  };
  const Case cases[] = {{1, '2', 2, 1}, {7, '3', 3, 7}, {149, '4', 4, 149}};
  const int64_t startUs = UsAt(12, 0, 0, 3456);
  const int64_t firstReading = HundredthOf(startUs + 30);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    SimulatedPlatform platform(startUs, 900);
    const int64_t pressUs = firstReading + (11 * (c.step - 1) + 4) * kUsPerHundredth + 1234;
    platform.PressAt(pressUs, c.key);
    Game game(platform, folder);
    game.RunAnswerTimer();
    EXPECT_EQ(game.state.chosenAnswer, c.chosenAnswer);
    EXPECT_EQ(platform.Screen().At(329 + c.blanked, 404), 0);
    EXPECT_NE(platform.Screen().At(330 + c.blanked, 404), 0);
    EXPECT_GE(platform.NowUs(), pressUs);
    EXPECT_LT(platform.NowUs(), pressUs + 500) << "the key waited for the clock";
  }
}

// Looking at the keyboard and the clock never sleeps, however often a loop looks: only the
// waits do, and a key pressed meanwhile is found at the first look after it.
TEST_F(PollingPlatformTest, PollsNeverSleep) {
  const int64_t startUs = UsAt(12, 0, 0, 3456);
  SimulatedPlatform platform(startUs, 900);
  platform.PressAt(startUs + 2000, '7');
  int looks = 0;
  while (!platform.KeyAvailable()) {
    platform.TimeOfDay();
    ++looks;
  }
  EXPECT_EQ(platform.Sleeps(), 0);
  EXPECT_GT(looks, 10);
  EXPECT_LT(platform.NowUs(), startUs + 2100);
  EXPECT_EQ(platform.ReadKey(), '7');
}

// The settlement pause and the winner's tones wait for changes of the seconds: each wait
// ends just after its change, in a sleep or two (the key pressed meanwhile adds one), and
// the key waits for the next prompt.
TEST_F(PollingPlatformTest, SecondsWaitsSleepOnceOrTwiceEachAndLeaveKeysWaiting) {
  WriteContentFile("time.dat", "1\r\ntoo late\r\n");
  struct Case {
    const char* name;
    int64_t startUs;
    bool tones;
    int changes;  // the changes of the seconds that the waits end after
  };
  const Case cases[] = {
      {"pause from a whole second", UsAt(12, 0, 0, 1000), false, 3},
      {"pause from the middle of a second", UsAt(12, 0, 0, 503000), false, 3},
      {"pause from the last hundredth", UsAt(12, 0, 0, 991000), false, 3},
      {"pause across midnight", UsAt(23, 59, 59, 403000), false, 3},
      {"winner's tones", UsAt(12, 0, 0, 503000), true, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SimulatedPlatform platform(c.startUs, 500);
    platform.PressAt(c.startUs + 1500000, 'x');
    Game game(platform, folder);
    game.state.currentPlayer = 1;
    game.state.playerCount = 1;
    game.state.correctSlot = 1;
    if (c.tones) {
      game.AnnounceWinner();
    } else {
      game.SettleAnswer();
    }
    const int64_t lastChange = (c.startUs / kUsPerSecond + c.changes) * kUsPerSecond;
    EXPECT_TRUE(EndsEarlyInHundredth(platform.NowUs(), lastChange));
    EXPECT_LE(platform.Sleeps(), 2 * c.changes + 1);
    EXPECT_TRUE(platform.KeyAvailable());
    EXPECT_EQ(platform.ReadKey(), 'x');
  }
}

}  // namespace
}  // namespace himur::testing
