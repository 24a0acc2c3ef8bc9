// The content readers over files of 32767 records: a step's opening of a file (reading it
// whole with both passes' records) and a pick from what was read.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_content.h"
#include "content/content_files.h"

namespace himur::bench {
namespace {

constexpr int kRecords = 32767;

// A remark as settlement takes it: the file opened, read whole, and one record picked.
void BM_OpenAndPickRemark(benchmark::State& state) {
  BenchFolder folder;
  folder.Write("true.dat", RemarksFile(kRecords));
  BenchPlatform platform;
  ContentFiles files(platform, folder.path());
  for (auto _ : state) {
    const himur::MessageFile remarks = files.OpenMessageFile("true.dat");
    benchmark::DoNotOptimize(remarks.Messages()[files.PickRecordNumber(remarks) - 1]);
  }
}
BENCHMARK(BM_OpenAndPickRemark)->Unit(benchmark::kMicrosecond);

// A question file opened as the question step does: both passes' records read.
void BM_OpenQuestionFile(benchmark::State& state) {
  BenchFolder folder;
  folder.Write("big.dat", LargeQuestionFile(kRecords));
  BenchPlatform platform;
  ContentFiles files(platform, folder.path());
  for (auto _ : state) benchmark::DoNotOptimize(files.OpenQuestionFile("big.dat"));
}
BENCHMARK(BM_OpenQuestionFile)->Unit(benchmark::kMicrosecond);

// One pick from the records read: what each round of a draw loop costs.
void BM_PickQuestion(benchmark::State& state) {
  BenchFolder folder;
  folder.Write("big.dat", LargeQuestionFile(kRecords));
  BenchPlatform platform;
  ContentFiles files(platform, folder.path());
  const QuestionFile file = files.OpenQuestionFile("big.dat");
  for (auto _ : state) {
    benchmark::DoNotOptimize(files.QuestionAt(file, files.PickRecordNumber(file)));
  }
}
BENCHMARK(BM_PickQuestion);

}  // namespace
}  // namespace himur::bench
