// Filling the layout's boxes: a Bar over a box's corners in the fill in force, and blanking a
// box to solid black.
#pragma once

#include <cstdint>

#include "platform/platform.h"
#include "screen/screen_layout.h"

namespace himur {

inline constexpr int16_t kSolidFill = 1;  // the one fill pattern the game uses
inline constexpr int16_t kBlack = 0;

// Bar over the box in the fill style already set.
void FillBox(Platform& platform, const ScreenBox& box);
// SetFillStyle(solid, black), then Bar over the box; the fill stays solid black.
void BlankBox(Platform& platform, const ScreenBox& box);

}  // namespace himur
