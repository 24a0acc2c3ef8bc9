// A rectangle of screen pixels, kept clipped to the screen: the part of the screen that
// drawing operations changed, for showing only that part.
#pragma once

#include "platform/framebuffer.h"

namespace himur {

// Both corners inclusive; empty when right < left.
struct ScreenRect {
  int left = 0;
  int top = 0;
  int right = -1;
  int bottom = -1;

  bool Empty() const { return right < left || bottom < top; }
  // Grows to hold the rectangle with the given corners (in any order), clipped to the screen.
  void Add(int x1, int y1, int x2, int y2);
  static ScreenRect Whole() { return {0, 0, kScreenWidth - 1, kScreenHeight - 1}; }
  // The visible part of the rectangle with the given corners.
  static ScreenRect Clipped(int x1, int y1, int x2, int y2) {
    ScreenRect area;
    area.Add(x1, y1, x2, y2);
    return area;
  }
};

}  // namespace himur
