// A whole subject-and-question selection over a question file of 32767 records that holds a
// single question of each level near its end, at each of the odds 1:1, 1:2 and 1:3; and the
// same with a wrong.dat of 32767 own wrong answers, one for every question, read every turn.
#include <benchmark/benchmark.h>

#include "bench_content.h"
#include "game/game.h"

namespace himur::bench {
namespace {

// wrong.dat with the own answer "own K" for every question K of big.dat.
std::string OwnAnswerFile(int count) {
  std::string bytes = std::to_string(count) + "\r\n";
  for (int k = 1; k <= count; ++k) {
    bytes += "big.dat\r\n" + std::to_string(k) + "\r\nown " + std::to_string(k) + "\r\n";
  }
  return bytes;
}

void Select(benchmark::State& state, bool ownAnswers) {
  TemporaryFolder folder;
  if (ownAnswers) folder.Write("wrong.dat", OwnAnswerFile(32767));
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

void BM_ChooseSubjectAndQuestion(benchmark::State& state) {
  Select(state, false);
}
BENCHMARK(BM_ChooseSubjectAndQuestion)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

void BM_ChooseSubjectAndQuestionWithOwnAnswers(benchmark::State& state) {
  Select(state, true);
}
BENCHMARK(BM_ChooseSubjectAndQuestionWithOwnAnswers)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace himur::bench
