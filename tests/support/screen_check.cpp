// Pixel comparisons of screen regions and texts against the real font.
#include "screen_check.h"

#include <algorithm>

namespace himur::testing {

::testing::AssertionResult RegionIs(const Framebuffer& screen, int x1, int y1, int x2, int y2,
                                    uint8_t colour) {
  for (int y = std::max(y1, 0); y <= std::min(y2, kScreenHeight - 1); ++y) {
    for (int x = std::max(x1, 0); x <= std::min(x2, kScreenWidth - 1); ++x) {
      if (screen.At(x, y) != colour) {
        return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is "
                                             << int(screen.At(x, y)) << ", not " << int(colour);
      }
    }
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult TextAt(const Framebuffer& screen, int x, int y, const HebrewText& text,
                                  uint8_t colour, uint8_t background) {
  Framebuffer expected;
  expected.SetFillStyle(1, background);
  expected.Bar(0, 0, kScreenWidth - 1, kScreenHeight - 1);
  expected.SetColor(colour);
  expected.OutTextXY(x, y, text.view());
  const int right = x + 8 * static_cast<int>(text.size()) - 1;
  for (int py = y; py < y + 8; ++py) {
    for (int px = x; px <= right; ++px) {
      if (px < 0 || py < 0 || px >= kScreenWidth || py >= kScreenHeight) continue;
      if (screen.At(px, py) != expected.At(px, py)) {
        return ::testing::AssertionFailure()
               << "text cell pixel (" << px << ", " << py << ") is " << int(screen.At(px, py))
               << ", expected " << int(expected.At(px, py)) << " (character " << (px - x) / 8 + 1
               << " of " << text.size() << ")";
      }
    }
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult RightAlignedTextAt(const Framebuffer& screen, int rightX, int y,
                                              const HebrewText& text, uint8_t colour,
                                              uint8_t background) {
  const int n = static_cast<int>(text.size());
  return TextAt(screen, rightX - 8 * (n - 1), y, text, colour, background);
}

}  // namespace himur::testing
