// Record picks over files of 32767 records: from the copy held in memory, against reading
// records 1..r line by line, and the first pick after opening (reading and table building).
#include <benchmark/benchmark.h>

#include <string>

#include "bench_content.h"
#include "content/content_files.h"

namespace himur::bench {
namespace {

constexpr int kRecords = 32767;

// One record pick from the copy held in memory, as a step's draw loop makes it.
void PickFromMemory(benchmark::State& state, const char* name, const std::string& bytes,
                    const RecordLayout& layout) {
  BenchFolder folder;
  folder.Write(name, bytes);
  BenchPlatform platform;
  ContentFiles files(platform, folder.path());
  for (auto _ : state) {
    files.OpenContentFile(name);
    const int16_t count = files.ReadNumberLine();
    benchmark::DoNotOptimize(files.PickRecord(layout, count));
  }
}

void BM_PickRemarkFromMemory(benchmark::State& state) {
  PickFromMemory(state, "true.dat", MessageFile(kRecords), kMessageRecord);
}
BENCHMARK(BM_PickRemarkFromMemory);

void BM_PickQuestionFromMemory(benchmark::State& state) {
  PickFromMemory(state, "big.dat", LargeQuestionFile(kRecords), kQuestionRecord);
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
