// Right-aligned drawing of Hebrew texts in the 8x8 font, and the two-line banner.
#pragma once

#include <cstdint>

#include "platform/platform.h"
#include "screen/screen_layout.h"
#include "text/hebrew_text.h"

namespace himur {

// Draws `text` in colour 7 one byte per 8-pixel cell, its last byte's cell at x, and offers
// it to screen readers.
void DrawRightAligned(Platform& platform, int16_t x, int16_t y, const HebrewText& text);
// The same at one of the layout's places.
inline void DrawRightAligned(Platform& platform, ScreenPoint at, const HebrewText& text) {
  DrawRightAligned(platform, at.x, at.y, text);
}
// The banner: the title line and the address line at their places (the game's own lines
// unless the quiz sets its own).
void DrawBanner(Platform& platform, const HebrewText& titleLine, const HebrewText& addressLine);

}  // namespace himur
