// Bars over the layout's boxes: the corners as Bar takes them, and the solid black fill that
// blanks a box.
#include "screen/draw_box.h"

namespace himur {

void FillBox(Platform& platform, const ScreenBox& box) {
  platform.Bar(box.left, box.top, box.right, box.bottom);
}

void BlankBox(Platform& platform, const ScreenBox& box) {
  platform.SetFillStyle(kSolidFill, kBlack);
  FillBox(platform, box);
}

}  // namespace himur
