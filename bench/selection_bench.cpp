// A whole subject-and-question selection over a question file of 32767 records that holds a
// single question of each level near its end, at each of the odds 1:1, 1:2 and 1:3.
#include <benchmark/benchmark.h>

#include "bench_content.h"
#include "game/game.h"

namespace himur::bench {
namespace {

void BM_ChooseSubjectAndQuestion(benchmark::State& state) {
  TemporaryFolder folder;
  folder.Write("subject.dat",
               "4\r\nbig.dat\r\nfirst\r\nbig.dat\r\nsecond\r\nbig.dat\r\nthird\r\nbig.dat\r\n"
               "fourth\r\n");
  folder.Write("big.dat", LargeQuestionFile(32767));
  BenchPlatform platform;
  platform.forcedOdds = static_cast<int16_t>(state.range(0));
  Game game(platform, folder.path());
  game.state.currentPlayer = 1;
  for (auto _ : state) {
    game.ChooseSubjectAndQuestion();
    if (game.state.questionLevel != platform.forcedOdds) state.SkipWithError("wrong level");
  }
  state.counters["draws"] =
      benchmark::Counter(static_cast<double>(platform.draws), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ChooseSubjectAndQuestion)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace himur::bench
