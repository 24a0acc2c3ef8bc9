// Growing a changed area by a rectangle: clipped first, then the bounding box of both.
#include "platform/screen_rect.h"

#include <algorithm>

namespace himur {

void ScreenRect::Add(int x1, int y1, int x2, int y2) {
  const ScreenRect clipped{std::max(std::min(x1, x2), 0), std::max(std::min(y1, y2), 0),
                           std::min(std::max(x1, x2), kScreenWidth - 1),
                           std::min(std::max(y1, y2), kScreenHeight - 1)};
  if (clipped.Empty()) return;
  if (Empty()) {
    *this = clipped;
    return;
  }
  left = std::min(left, clipped.left);
  top = std::min(top, clipped.top);
  right = std::max(right, clipped.right);
  bottom = std::max(bottom, clipped.bottom);
}

}  // namespace himur
