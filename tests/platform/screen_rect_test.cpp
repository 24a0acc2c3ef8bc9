// The changed-area bookkeeping of the real window: what one present must show after several
// drawing operations, clipped to the screen.
#include "platform/screen_rect.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace himur {
namespace {

struct RectCase {
  const char* name;
  std::vector<std::array<int, 4>> added;
  ScreenRect expected;
};

TEST(ScreenRect, HoldsEveryChangeClippedToTheScreen) {
  const RectCase cases[] = {
      {"nothing drawn", {}, {}},
      {"one bar", {{10, 20, 30, 40}}, {10, 20, 30, 40}},
      {"corners given the other way round", {{30, 40, 10, 20}}, {10, 20, 30, 40}},
      {"two apart", {{10, 20, 30, 40}, {100, 5, 101, 6}}, {10, 5, 101, 40}},
      {"a frame corner one past the edges", {{1, 1, 640, 480}}, {1, 1, 639, 479}},
      {"a text running off the left", {{-1432, 200, 607, 207}}, {0, 200, 607, 207}},
      {"wholly off the screen", {{700, 10, 800, 20}, {-20, -20, -1, -1}}, {}},
      {"off-screen part ignored beside a change", {{700, 10, 800, 20}, {5, 6, 7, 8}}, {5, 6, 7, 8}},
  };
  for (const RectCase& c : cases) {
    ScreenRect rect;
    for (const auto& a : c.added) rect.Add(a[0], a[1], a[2], a[3]);
    EXPECT_EQ(rect.Empty(), c.expected.Empty()) << c.name;
    if (!c.expected.Empty()) {
      EXPECT_EQ(rect.left, c.expected.left) << c.name;
      EXPECT_EQ(rect.top, c.expected.top) << c.name;
      EXPECT_EQ(rect.right, c.expected.right) << c.name;
      EXPECT_EQ(rect.bottom, c.expected.bottom) << c.name;
    }
  }
}

}  // namespace
}  // namespace himur
