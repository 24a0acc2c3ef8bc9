// Screen assertions for tests: a region in one colour, and a text drawn in the real font at
// a given place, compared pixel by pixel.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

#include "platform/framebuffer.h"
#include "text/hebrew_text.h"

namespace himur::testing {

// Every on-screen pixel of (x1, y1)-(x2, y2), both inclusive, has palette index `colour`.
::testing::AssertionResult RegionIs(const Framebuffer& screen, int x1, int y1, int x2, int y2,
                                    uint8_t colour);

// The cells of `text` from (x, y) show its glyphs in `colour` on `background`, exactly.
::testing::AssertionResult TextAt(const Framebuffer& screen, int x, int y, const HebrewText& text,
                                  uint8_t colour = 7, uint8_t background = 0);

// The same for a text whose last cell begins at `rightX`, as DrawRightAligned places it.
::testing::AssertionResult RightAlignedTextAt(const Framebuffer& screen, int rightX, int y,
                                              const HebrewText& text, uint8_t colour = 7,
                                              uint8_t background = 0);

}  // namespace himur::testing
