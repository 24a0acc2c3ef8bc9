// Shared pieces of the benchmarks: a platform that draws nothing with a seeded random source,
// and a temporary content folder holding large content files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>

#include "platform/silent_platform.h"
#include "temporary_folder.h"

namespace himur::bench {

class BenchPlatform : public SilentPlatform {
 public:
  // Draws of RandomBelow(3), the subject odds, give `odds`; the choice key is `key`.
  int16_t forcedOdds = 0;
  uint8_t key = '1';

  bool KeyAvailable() override { return true; }
  uint8_t ReadKey() override { return key; }
  uint16_t RandomBelow(uint16_t n) override;

  uint64_t draws = 0;

 private:
  std::mt19937 random_{20261222};
};

// A message file of `count` remarks.
std::string RemarksFile(int count);
// A question file of `count` records of level 0 with different answers, but for one
// question of each level 1, 2 and 3 near its end.
std::string LargeQuestionFile(int count);

}  // namespace himur::bench
