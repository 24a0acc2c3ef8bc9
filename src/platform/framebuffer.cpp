// Drawing primitives over the palette-index screen: clipped bars, lines and glyph text.
#include "platform/framebuffer.h"

#include <algorithm>
#include <cstdlib>

#include "platform/font.h"

namespace himur {

void Framebuffer::Reset() {
  pixels_.fill(0);
  drawColour_ = 15;
  fillColour_ = 15;
  fillPattern_ = 1;
}

void Framebuffer::SetFillStyle(int16_t pattern, int16_t colour) {
  fillPattern_ = pattern;
  fillColour_ = PaletteIndex(colour);
}

void Framebuffer::Plot(int x, int y, uint8_t colour) {
  if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) return;
  pixels_[static_cast<size_t>(y * kScreenWidth + x)] = colour;
}

void Framebuffer::Bar(int x1, int y1, int x2, int y2) {
  const int left = std::max(std::min(x1, x2), 0);
  const int right = std::min(std::max(x1, x2), kScreenWidth - 1);
  const int top = std::max(std::min(y1, y2), 0);
  const int bottom = std::min(std::max(y1, y2), kScreenHeight - 1);
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) Plot(x, y, fillColour_);
  }
}

void Framebuffer::Line(int x1, int y1, int x2, int y2) {
  // The game draws only horizontal and vertical lines; others are drawn as their bounding
  // steps of a simple DDA so that nothing is left undrawn.
  const int dx = x2 - x1;
  const int dy = y2 - y1;
  const int steps = std::max(std::abs(dx), std::abs(dy));
  if (steps == 0) {
    Plot(x1, y1, drawColour_);
    return;
  }
  for (int i = 0; i <= steps; ++i) {
    Plot(x1 + (dx * i + (dx >= 0 ? steps / 2 : -steps / 2)) / steps,
         y1 + (dy * i + (dy >= 0 ? steps / 2 : -steps / 2)) / steps, drawColour_);
  }
}

void Framebuffer::OutTextXY(int x, int y, std::string_view text) {
  for (const char c : text) {
    const Glyph& glyph = kFontGlyphs[static_cast<uint8_t>(c)];
    if (glyph.present) {
      for (int row = 0; row < 8; ++row) {
        for (int col = 0; col < 8; ++col) {
          if (glyph.rows[static_cast<size_t>(row)] & (0x80 >> col))
            Plot(x + col, y + row, drawColour_);
        }
      }
    }
    x += 8;
  }
}

}  // namespace himur
