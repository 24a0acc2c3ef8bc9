// The platforms' random source: a Mersenne Twister with draws free of modulo
// bias, seeded from the time of day.
#pragma once

#include <cstdint>
#include <random>

namespace himur {

class RandomSource {
 public:
  void Seed(uint32_t seed) { engine_.seed(seed); }
  // A uniform draw 0..n-1; 0 when n is 0.
  uint16_t Below(uint16_t n);

 private:
  std::mt19937 engine_;
};

}  // namespace himur
