// Shared pieces of the benchmarks: the quiet platform, the folder and the large files.
#include "bench_content.h"

#include <fstream>

namespace himur::bench {

uint16_t BenchPlatform::RandomBelow(uint16_t n) {
  ++draws;
  if (n == 3 && forcedOdds >= 1) return static_cast<uint16_t>(forcedOdds - 1);
  if (n == 0) return 0;
  return static_cast<uint16_t>(std::uniform_int_distribution<uint32_t>(0, n - 1u)(random_));
}

std::string RemarksFile(int count) {
  std::string bytes = std::to_string(count) + "\r\n";
  for (int i = 1; i <= count; ++i) bytes += "remark number " + std::to_string(i) + "\r\n";
  return bytes;
}

std::string LargeQuestionFile(int count) {
  std::string bytes = std::to_string(count) + "\r\n";
  for (int i = 1; i <= count; ++i) {
    const int level = i == count - 30 ? 1 : i == count - 20 ? 2 : i == count - 10 ? 3 : 0;
    bytes += std::to_string(level) + "\r\nquestion " + std::to_string(i) + "?\r\nanswer " +
             std::to_string(i) + "\r\n";
  }
  return bytes;
}

}  // namespace himur::bench
