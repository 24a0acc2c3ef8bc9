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
  TemporaryFolder folder;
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
  TemporaryFolder folder;
  folder.Write("big.dat", LargeQuestionFile(kRecords));
  BenchPlatform platform;
  ContentFiles files(platform, folder.path());
  for (auto _ : state) benchmark::DoNotOptimize(files.OpenQuestionFile("big.dat"));
}
BENCHMARK(BM_OpenQuestionFile)->Unit(benchmark::kMicrosecond);

// One pick from the records read: what each round of a draw loop costs.
void BM_PickQuestion(benchmark::State& state) {
  TemporaryFolder folder;
  folder.Write("big.dat", LargeQuestionFile(kRecords));
  BenchPlatform platform;
  ContentFiles files(platform, folder.path());
  const QuestionFile file = files.OpenQuestionFile("big.dat");
  for (auto _ : state) {
    benchmark::DoNotOptimize(files.QuestionAt(file, files.PickRecordNumber(file)));
  }
}
BENCHMARK(BM_PickQuestion);

// A file near the 64 MiB limit made almost wholly of CR bytes: every one ends a line, and
// the count line passes them all as blank lines before its token.
void BM_OpenFileOfCrBytes(benchmark::State& state) {
  TemporaryFolder folder;
  std::string bytes((size_t{64} << 20) - 64, '\r');
  bytes += "3\r\n1\r\nq\r\na\r\n2\r\nq\r\nb\r\n3\r\nq\r\nc\r\n";
  folder.Write("cr.dat", bytes);
  BenchPlatform platform;
  ContentFiles files(platform, folder.path());
  for (auto _ : state) benchmark::DoNotOptimize(files.OpenQuestionFile("cr.dat"));
}
BENCHMARK(BM_OpenFileOfCrBytes)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace himur::bench
