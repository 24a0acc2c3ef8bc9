// Right-aligned drawing of Hebrew texts, and the banner.
#include "screen/draw_text.h"

#include <string_view>

#include "screen/banner_texts.h"

namespace himur {

namespace {

constexpr int16_t kTextColour = 7;  // light grey

}  // namespace

void DrawRightAligned(Platform& platform, int16_t x, int16_t y, const HebrewText& text) {
  platform.SetColor(kTextColour);
  const int n = static_cast<int>(text.size());
  if (n > 0) platform.OfferToReaders(text.view());
  for (int i = 1; i <= n; ++i) {
    const char byte = static_cast<char>(text[static_cast<size_t>(i - 1)]);
    platform.OutTextXY(static_cast<int16_t>(x - kCellWidth * (n - i)), y,
                       std::string_view(&byte, 1));
  }
}

void DrawBanner(Platform& platform) {
  DrawRightAligned(platform, kBannerTitle, kTitleLine);
  DrawRightAligned(platform, kBannerAddress, kWebAddressLine);
}

}  // namespace himur
