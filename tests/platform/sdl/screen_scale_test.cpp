// The desktop's full-screen scale on the displays players have: a whole factor where it fills
// enough, else fitted with area-weighted seams; exact pixels keep every game pixel the same.
#include "platform/sdl/screen_scale.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/framebuffer.h"

namespace himur {
namespace {

struct PlanCase {
  int roomWidth;
  int roomHeight;
  ScreenMode mode;
  ScreenScale expected;
};

TEST(ScreenScaleTest, FullScreenIsWholeWhereItFillsEnoughElseFitted) {
  const PlanCase cases[] = {
      {1366, 768, ScreenMode::kFullScreenSharp, {1024, 768, 0}},
      {1366, 768, ScreenMode::kFullScreenExact, {640, 480, 1}},
      {1920, 1080, ScreenMode::kFullScreenSharp, {1280, 960, 2}},
      {1920, 1080, ScreenMode::kFullScreenExact, {1280, 960, 2}},
      {1600, 900, ScreenMode::kFullScreenSharp, {1200, 900, 0}},
      {2560, 1440, ScreenMode::kFullScreenSharp, {1920, 1440, 3}},
      {3840, 2160, ScreenMode::kFullScreenSharp, {2560, 1920, 4}},
      {1280, 1024, ScreenMode::kFullScreenExact, {1280, 960, 2}},
      // Smaller than the game: both ways fit it.
      {600, 400, ScreenMode::kFullScreenExact, {533, 400, 0}},
  };
  for (const PlanCase& c : cases) {
    const ScreenScale got = PlanScreenScale(c.roomWidth, c.roomHeight, c.mode);
    EXPECT_EQ(got.width, c.expected.width) << c.roomWidth << "x" << c.roomHeight;
    EXPECT_EQ(got.height, c.expected.height) << c.roomWidth << "x" << c.roomHeight;
    EXPECT_EQ(got.factor, c.expected.factor) << c.roomWidth << "x" << c.roomHeight;
  }
}

TEST(ScreenScaleTest, F11GoesFromTheWindowThroughBothFullScreensBack) {
  ScreenMode mode = ScreenMode::kWindow;
  const ScreenMode expected[] = {ScreenMode::kFullScreenSharp, ScreenMode::kFullScreenExact,
                                 ScreenMode::kWindow};
  for (const ScreenMode next : expected) {
    mode = NextScreenMode(mode);
    EXPECT_EQ(mode, next);
  }
}

// How many output pixels (in 256ths) each game pixel covers.
std::vector<int> Coverage(const std::vector<ScaleTap>& taps, int inputs) {
  std::vector<int> covered(static_cast<size_t>(inputs), 0);
  for (const ScaleTap& tap : taps) {
    covered[static_cast<size_t>(tap.first)] += 256 - tap.nextWeight;
    if (tap.nextWeight > 0) covered[static_cast<size_t>(tap.first) + 1] += tap.nextWeight;
  }
  return covered;
}

TEST(ScreenScaleTest, ExactPixelsAreAllTheSameSize) {
  for (const int factor : {1, 2, 3, 4}) {
    const std::vector<ScaleTap> taps = ScaleTaps(kScreenWidth, kScreenWidth * factor, factor);
    const std::vector<int> covered = Coverage(taps, kScreenWidth);
    for (int x = 0; x < kScreenWidth; ++x) {
      ASSERT_EQ(covered[static_cast<size_t>(x)], 256 * factor) << "factor " << factor << " x " << x;
    }
  }
}

// Fitted, every game pixel covers its share of the output, up to rounding, however the seams
// fall: no column shows twice as wide as its neighbour, as nearest neighbour at 1.6 did.
TEST(ScreenScaleTest, FittedPixelsCoverEvenShares) {
  const struct {
    int inputs;
    int outputs;
  } cases[] = {{640, 1024}, {480, 768}, {640, 1200}, {480, 1080}, {640, 533}, {480, 1439}};
  for (const auto& c : cases) {
    const std::vector<ScaleTap> taps = ScaleTaps(c.inputs, c.outputs, 0);
    const std::vector<int> covered = Coverage(taps, c.inputs);
    const double share = 256.0 * c.outputs / c.inputs;
    for (int x = 0; x < c.inputs; ++x) {
      EXPECT_NEAR(covered[static_cast<size_t>(x)], share, c.outputs >= c.inputs ? 2 : 0.5 * share)
          << c.inputs << " to " << c.outputs << " at " << x;
    }
  }
}

}  // namespace
}  // namespace himur
