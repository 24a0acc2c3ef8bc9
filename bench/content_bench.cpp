// Record picks over files of 32767 records: from the copy held in memory, against reading
// records 1..r line by line, and the first pick after opening (reading and table building).
#include <benchmark/benchmark.h>

#include "bench_content.h"
#include "content/content_files.h"

namespace himur::bench {
namespace {

constexpr int kRecords = 32767;

void BM_PickRemarkFromMemory(benchmark::State& state) {
  BenchFolder folder;
  folder.Write("true.dat", MessageFile(kRecords));
  BenchPlatform platform;
  ContentFiles files(platform, folder.path());
  for (auto _ : state) {
    files.OpenContentFile("true.dat");
    const int16_t count = files.ReadNumberLine();
    benchmark::DoNotOptimize(files.PickRecord(kMessageRecord, count));
  }
}
BENCHMARK(BM_PickRemarkFromMemory);

void BM_PickQuestionFromMemory(benchmark::State& state) {
  BenchFolder folder;
  folder.Write("big.dat", LargeQuestionFile(kRecords));
  BenchPlatform platform;
  ContentFiles files(platform, folder.path());
  for (auto _ : state) {
    files.OpenContentFile("big.dat");
    const int16_t count = files.ReadNumberLine();
    benchmark::DoNotOptimize(files.PickRecord(kQuestionRecord, count));
  }
}
BENCHMARK(BM_PickQuestionFromMemory);

// What a pick costs when records 1..r are read line by line, as rereading does (the bytes
// are in memory here, so the real cost of rereading from disk is higher still).
void BM_PickQuestionLineByLine(benchmark::State& state) {
  BenchFolder folder;
  folder.Write("big.dat", LargeQuestionFile(kRecords));
  BenchPlatform platform;
  ContentFiles files(platform, folder.path());
  for (auto _ : state) {
    files.OpenContentFile("big.dat");
    const int16_t count = files.ReadNumberLine();
    const int r = files.PickRecordNumber(count);
    for (int k = 1; k <= r; ++k) {
      benchmark::DoNotOptimize(files.ReadNumberLine());
      benchmark::DoNotOptimize(files.ReadTextLine());
      benchmark::DoNotOptimize(files.ReadTextLine());
    }
  }
}
BENCHMARK(BM_PickQuestionLineByLine)->Unit(benchmark::kMicrosecond);

// Opening the file from disk and a pick of its last record: the one-time cost per step.
void BM_OpenAndPickLastQuestion(benchmark::State& state) {
  BenchFolder folder;
  folder.Write("big.dat", LargeQuestionFile(kRecords));
  BenchPlatform platform;
  ContentFiles files(platform, folder.path());
  for (auto _ : state) {
    files.CloseContentFile();
    files.OpenContentFile("big.dat");
    const int16_t count = files.ReadNumberLine();
    benchmark::DoNotOptimize(files.ReadRecords(kQuestionRecord, count));
  }
}
BENCHMARK(BM_OpenAndPickLastQuestion)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace himur::bench
