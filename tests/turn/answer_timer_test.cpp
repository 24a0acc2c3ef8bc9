// The answer timer: the striped bar and its label, the steps timed on the clock's hundredths,
// the keys drained in each step, and the outcome left in chosenAnswer and abortRequested.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "content_lines.h"
#include "game_fixture.h"
#include "platform/key_codes.h"
#include "screen_check.h"
#include "text/cp862.h"

namespace himur::testing {
namespace {

constexpr HebrewText kTimeLabel = HebrewText("\x3A\x8F\x8E\x86");
constexpr int64_t kStart = At(12, 0, 0, 0);

// With a clock that moves one hundredth per reading, a step that no key cuts short takes 12
// readings: the one that starts it and eleven more until the hundredths are 11 past it.
constexpr int64_t kUncutStep = 12;

// A time inside step s (1..150) when no earlier step was cut short by a key.
constexpr int64_t InsideStep(int s) {
  return kStart + kUncutStep * (s - 1) + 6;
}

// Columns 330..329+blanked are black; the rest of the bar keeps its stripes, colour x - 300
// shown modulo 16; the label stands right of it.
::testing::AssertionResult BarAfter(const Framebuffer& screen, int blanked) {
  for (int x = 330; x <= 480; ++x) {
    const uint8_t colour = x <= 329 + blanked ? 0 : Framebuffer::PaletteIndex(x - 300);
    auto column = RegionIs(screen, x, 400, x, 408, colour);
    if (!column) return column << " (column " << x << ")";
  }
  auto label = RightAlignedTextAt(screen, 514, 400, kTimeLabel, 7);
  if (!label) return label << " (label)";
  return RegionIs(screen, 330, 399, 521, 399, 0) && RegionIs(screen, 330, 409, 521, 409, 0)
             ? ::testing::AssertionSuccess()
             : ::testing::AssertionFailure() << "the bar spills out of rows 400..408";
}

class AnswerTimerTest : public GameTest {
 protected:
  void SetUp() override {
    platform.InitGraph();
    platform.SetClock(kStart, 1);
  }
};

struct KeyInStep {
  int step;  // 0: waiting before the timer starts
  uint8_t key;
};

struct OutcomeCase {
  const char* name;
  std::vector<KeyInStep> keys;
  int16_t chosenAnswer;
  bool abortAfter;
  int blanked;
};

TEST_F(AnswerTimerTest, Outcomes) {
  const OutcomeCase cases[] = {
      {"answer waiting before the first step", {{0, '3'}}, 3, false, 1},
      {"answer in step 7", {{7, '1'}}, 1, false, 7},
      {"answer in step 149", {{149, '4'}}, 4, false, 149},
      {"answer in step 150 does not count", {{150, '2'}}, 0, false, 150},
      {"no key: column 480 stays red", {}, 0, false, 150},
      {"Esc in step 20", {{20, kEsc}}, -21, true, 20},
      {"Esc in step 150", {{150, kEsc}}, 0, true, 150},
      {"'2' then 'x' in one step: the 2 is lost", {{5, '2'}, {5, 'x'}}, 0, false, 150},
      {"two answers in one step: the second counts", {{5, '3'}, {5, '1'}}, 1, false, 5},
      {"Esc then '3' in one step answers 3", {{5, kEsc}, {5, '3'}}, 3, false, 5},
      {"'3' then Esc in one step abandons", {{5, '3'}, {5, kEsc}}, -21, true, 5},
      {"other keys end their step but not the timer", {{3, 'x'}}, 0, false, 150},
      {"Alt+N's scan code is '1'", {{6, 0}, {6, '1'}}, 1, false, 6},
      {"F1's scan code is no answer", {{6, 0}, {6, 59}}, 0, false, 150},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedPlatform fresh;
    Game g(fresh, folder);
    fresh.InitGraph();
    fresh.SetClock(kStart, 1);
    for (const auto& [step, key] : c.keys) {
      if (step == 0) {
        fresh.PushKey(key);
      } else {
        fresh.PushKeyAt(InsideStep(step), key);
      }
    }
    g.state.chosenAnswer = 99;
    g.RunAnswerTimer();
    EXPECT_EQ(g.state.chosenAnswer, c.chosenAnswer);
    EXPECT_EQ(g.state.abortRequested, c.abortAfter);
    EXPECT_EQ(fresh.KeysLeft(), 0u);
    EXPECT_TRUE(BarAfter(fresh.Screen(), c.blanked));
  }
}

TEST_F(AnswerTimerTest, AbortOnEntryDrawsBarAndLabelAndBlanksNothing) {
  game->state.abortRequested = true;
  game->state.chosenAnswer = 3;
  platform.PushKey('1');
  game->RunAnswerTimer();
  EXPECT_EQ(game->state.chosenAnswer, 0);
  EXPECT_TRUE(game->state.abortRequested);
  EXPECT_EQ(platform.KeysLeft(), 1u);
  EXPECT_EQ(platform.ReadKeyCalls(), 0);
  EXPECT_EQ(platform.ClockReadings(), 0);
  EXPECT_TRUE(BarAfter(platform.Screen(), 0));
  // The stripes from the left: yellow, white, then runs of black to white.
  EXPECT_EQ(platform.Screen().At(330, 404), 14);
  EXPECT_EQ(platform.Screen().At(331, 404), 15);
  EXPECT_EQ(platform.Screen().At(332, 404), 0);
  EXPECT_EQ(platform.Screen().At(333, 404), 1);
  EXPECT_EQ(platform.Screen().At(476, 404), 0);
  EXPECT_EQ(platform.Screen().At(480, 404), 4);
}

struct BoundaryCase {
  int64_t startHundredths;
  int64_t clockStep;
  int64_t keyAfter;  // hundredths after the first step's starting reading
  int answeredInStep;
};

// A step ends at the first reading 11 or more hundredths past its start, the hundredths
// counted modulo 100; a key arriving by the end of that reading's poll is still in the step.
TEST_F(AnswerTimerTest, StepEndsAtTheFirstReadingElevenHundredthsOn) {
  const BoundaryCase cases[] = {
      {0, 1, 12, 1},  {0, 1, 13, 2},   // 0 .. 11
      {95, 1, 12, 1}, {95, 1, 13, 2},  // 95 .. 6 of the next second
      {89, 1, 12, 1}, {89, 1, 13, 2},  // 89 .. 0
      {95, 3, 15, 1}, {95, 3, 16, 2},  // a coarse clock: 95, 98, 1, 4, 7
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "start " << c.startHundredths << ", clock step "
                                      << c.clockStep << ", key after " << c.keyAfter);
    ScriptedPlatform fresh;
    Game g(fresh, folder);
    fresh.InitGraph();
    const int64_t start = At(12, 0, 0) + c.startHundredths;
    fresh.SetClock(start, c.clockStep);
    fresh.PushKeyAt(start + c.keyAfter, '2');
    g.RunAnswerTimer();
    EXPECT_EQ(g.state.chosenAnswer, 2);
    EXPECT_TRUE(BarAfter(fresh.Screen(), c.answeredInStep));
  }
}

TEST_F(AnswerTimerTest, EveryKeyPressEndsItsStepAtOnce) {
  // A key at every hundredth: each step ends at its first poll, so the 149th key is read in
  // the 149th step and the whole timer takes about 1.5 s instead of 18.
  for (int64_t t = 1; t <= 148; ++t) platform.PushKeyAt(kStart + t, 'x');
  platform.PushKeyAt(kStart + 149, '4');
  game->RunAnswerTimer();
  EXPECT_EQ(game->state.chosenAnswer, 4);
  EXPECT_TRUE(BarAfter(platform.Screen(), 149));
  EXPECT_LT(platform.Now(), kStart + 200);
}

TEST_F(AnswerTimerTest, UnansweredTimerLastsHundredFiftySteps) {
  game->RunAnswerTimer();
  EXPECT_EQ(platform.Now(), kStart + 150 * kUncutStep);
  EXPECT_EQ(platform.ReadKeyCalls(), 0);
}

// Each step reads the clock at its start and once on either side of one wait for the
// reading that can end it, instead of at every hundredth.
TEST_F(AnswerTimerTest, EveryStepWaitsForTheReadingThatCanEndIt) {
  game->RunAnswerTimer();
  EXPECT_EQ(platform.ClockWaits(), 150);
  EXPECT_EQ(platform.ClockReadings(), 3 * 150);
}

// A game whose quiz sets the answer time to `stepHundredths` (0: none), with its clock at
// `start` moving `clockStep` hundredths a reading.
class QuizAnswerTimeTest : public AnswerTimerTest {
 protected:
  void Use(int stepHundredths, int64_t start, int64_t clockStep = 1) {
    WriteContentFile("settings.dat", Lines({"1", "time", std::to_string(stepHundredths)}));
    game->StartNewGame();
    ASSERT_EQ(game->Settings().stepHundredths, stepHundredths);
    platform.SetClock(start, clockStep);
  }
};

// A longer answer time keeps the bar and the step rule: a step ends at the first reading N
// or more hundredths past its start, the hundredths counted modulo 100, or at once on a key.
TEST_F(QuizAnswerTimeTest, ALongerStepEndsAtTheFirstReadingNHundredthsOn) {
  struct Case {
    int n;
    int64_t startHundredths;
    int64_t keyAfter;  // hundredths after the first step's starting reading
    int answeredInStep;
  };
  const Case cases[] = {
      {20, 0, 21, 1},  {20, 0, 22, 2},   // 0 .. 20
      {20, 90, 21, 1}, {20, 90, 22, 2},  // 90 .. 10 of the next second
      {40, 70, 41, 1}, {40, 70, 42, 2},  //
      {99, 1, 100, 1}, {99, 1, 101, 2},  // 1 .. 0 of the next second
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "N " << c.n << ", start " << c.startHundredths << ", key after " << c.keyAfter);
    ScriptedPlatform fresh;
    Game g(fresh, folder);
    WriteContentFile("settings.dat", Lines({"1", "time", std::to_string(c.n)}));
    g.StartNewGame();
    const int64_t start = At(12, 0, 0) + c.startHundredths;
    fresh.SetClock(start, 1);
    fresh.PushKeyAt(start + c.keyAfter, '2');
    g.RunAnswerTimer();
    EXPECT_EQ(g.state.chosenAnswer, 2);
    EXPECT_TRUE(BarAfter(fresh.Screen(), c.answeredInStep));
  }
}

TEST_F(QuizAnswerTimeTest, AnUnansweredLongerTimerRunsItsHundredFiftySteps) {
  for (const int n : {11, 20, 40, 99}) {
    SCOPED_TRACE(n);
    ScriptedPlatform fresh;
    Game g(fresh, folder);
    WriteContentFile("settings.dat", Lines({"1", "time", std::to_string(n)}));
    g.StartNewGame();
    fresh.SetClock(kStart, 1);
    g.RunAnswerTimer();
    EXPECT_EQ(g.state.chosenAnswer, 0);
    EXPECT_EQ(fresh.Now(), kStart + 150 * (n + 1));
    EXPECT_TRUE(BarAfter(fresh.Screen(), 150));
  }
}

// A clock in coarse jumps that passes over the last hundredths of a long step: the step
// still ends at its first reading that far on, and does not wait for the next second's.
TEST_F(QuizAnswerTimeTest, ACoarseClockStillEndsALongStep) {
  Use(99, kStart, 7);
  // The first step ends at the reading 105 hundredths on, the second begins with the next.
  platform.PushKeyAt(kStart + 7 * 17, '1');
  game->RunAnswerTimer();
  EXPECT_EQ(game->state.chosenAnswer, 1);
  EXPECT_TRUE(BarAfter(platform.Screen(), 2));
}

TEST_F(QuizAnswerTimeTest, WithoutAnAnswerTimeTheBarStaysFullUntilAnAnswerOrEsc) {
  struct Case {
    const char* name;
    std::vector<std::pair<int64_t, uint8_t>> keys;  // minutes after the start, key
    int16_t chosenAnswer;
    bool abortAfter;
  };
  const Case cases[] = {
      {"an answer after ten minutes", {{10, '3'}}, 3, false},
      {"an answer waiting before the timer", {{0, '4'}}, 4, false},
      {"other keys wait on", {{1, 'x'}, {2, '5'}, {3, 0}, {3, 59}, {4, '1'}}, 1, false},
      {"Esc abandons", {{5, kEsc}}, -21, true},
      {"'2' then 'x' at once: the 2 is lost", {{1, '2'}, {1, 'x'}, {2, '4'}}, 4, false},
      {"Esc then '3' at once answers 3", {{1, kEsc}, {1, '3'}}, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedPlatform fresh;
    Game g(fresh, folder);
    WriteContentFile("settings.dat", Lines({"1", "time", "0"}));
    g.StartNewGame();
    fresh.SetClock(kStart, 1);
    for (const auto& [minute, key] : c.keys) fresh.PushKeyAt(kStart + minute * 6000, key);
    g.RunAnswerTimer();
    EXPECT_EQ(g.state.chosenAnswer, c.chosenAnswer);
    EXPECT_EQ(g.state.abortRequested, c.abortAfter);
    EXPECT_EQ(fresh.KeysLeft(), 0u);
    EXPECT_TRUE(BarAfter(fresh.Screen(), 0));
  }
}

TEST_F(QuizAnswerTimeTest, WithoutAnAnswerTimeAbortOnEntryReadsNoKey) {
  Use(0, kStart);
  game->state.abortRequested = true;
  platform.PushKey('1');
  game->RunAnswerTimer();
  EXPECT_EQ(game->state.chosenAnswer, 0);
  EXPECT_EQ(platform.KeysLeft(), 1u);
  EXPECT_TRUE(BarAfter(platform.Screen(), 0));
}

}  // namespace
}  // namespace himur::testing
