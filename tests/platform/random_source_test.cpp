// The real random source: the empty and one-value ranges, the range bounds and a rough check
// that every value of a small range is drawn equally often.
#include "platform/random_source.h"

#include <gtest/gtest.h>

#include <array>

namespace himur {
namespace {

TEST(RandomSource, ZeroAndOneGiveZero) {
  RandomSource random;
  random.Seed(12345);
  for (int i = 0; i < 100; ++i) {
    EXPECT_EQ(random.Below(0), 0);
    EXPECT_EQ(random.Below(1), 0);
  }
}

TEST(RandomSource, DrawsStayBelowTheLimit) {
  RandomSource random;
  random.Seed(7);
  for (const uint16_t n : {2, 3, 4, 150, 32767, 65535}) {
    for (int i = 0; i < 2000; ++i) ASSERT_LT(random.Below(n), n) << n;
  }
}

TEST(RandomSource, SmallRangeIsEven) {
  RandomSource random;
  random.Seed(99);
  std::array<int, 3> counts{};
  constexpr int kDraws = 30000;
  for (int i = 0; i < kDraws; ++i) ++counts[random.Below(3)];
  for (const int count : counts) EXPECT_NEAR(count, kDraws / 3, 500);
}

TEST(RandomSource, SameSeedSameDraws) {
  RandomSource a;
  RandomSource b;
  a.Seed(2024);
  b.Seed(2024);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(a.Below(1000), b.Below(1000));
}

}  // namespace
}  // namespace himur
