// Right-aligned drawing of Hebrew texts, and the banner.
#include "screen/draw_text.h"

#include <string_view>

namespace himur {

namespace {

constexpr int16_t kTextColour = 7;  // light grey

// The drawing itself, the same for every text.
void DrawCells(Platform& platform, int16_t x, int16_t y, const HebrewText& text) {
  platform.SetColor(kTextColour);
  const int n = static_cast<int>(text.size());
  for (int i = 1; i <= n; ++i) {
    const char byte = static_cast<char>(text[static_cast<size_t>(i - 1)]);
    platform.OutTextXY(static_cast<int16_t>(x - kCellWidth * (n - i)), y,
                       std::string_view(&byte, 1));
  }
}

}  // namespace

void DrawRightAligned(Platform& platform, int16_t x, int16_t y, const HebrewText& text) {
  if (!text.empty()) platform.OfferToReaders(text.view());
  DrawCells(platform, x, y, text);
}

// The banner's title and address are the same on every screen that shows them: a screen
// reader is spared them.
void DrawBanner(Platform& platform, const HebrewText& titleLine, const HebrewText& addressLine) {
  DrawCells(platform, kBannerTitle.x, kBannerTitle.y, titleLine);
  DrawCells(platform, kBannerAddress.x, kBannerAddress.y, addressLine);
}

}  // namespace himur
