// The length of an unanswered answer timer for each answer time a quiz may set, on a clock
// that moves one hundredth between two readings (a game that polls as often as it can):
// the figure a player sees, in the "seconds" counter, and the cost of running it.
#include <benchmark/benchmark.h>

#include <string>

#include "content_lines.h"
#include "game/game.h"
#include "platform/scripted/scripted_platform.h"
#include "temporary_folder.h"

namespace himur::bench {
namespace {

constexpr int64_t kNoon = 12 * 360000;

void BM_UnansweredTimer(benchmark::State& state) {
  const auto stepHundredths = static_cast<int>(state.range(0));
  TemporaryFolder folder;
  folder.Write("settings.dat", testing::Lines({"1", "time", std::to_string(stepHundredths)}));
  double seconds = 0;
  for (auto _ : state) {
    ScriptedPlatform platform;
    Game game(platform, folder.path());
    game.StartNewGame();
    platform.SetClock(kNoon, 1);
    game.RunAnswerTimer();
    if (game.state.chosenAnswer != 0) state.SkipWithError("the timer took an answer");
    seconds = static_cast<double>(platform.Now() - kNoon) / 100.0;
  }
  state.counters["seconds"] = seconds;
}
BENCHMARK(BM_UnansweredTimer)
    ->ArgName("N")
    ->Arg(11)
    ->Arg(20)
    ->Arg(30)
    ->Arg(40)
    ->Arg(60)
    ->Arg(80)
    ->Arg(99)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace himur::bench
