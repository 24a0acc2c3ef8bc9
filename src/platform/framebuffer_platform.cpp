// The drawing operations of every platform: the graphics check, the framebuffer, the hook.
#include "platform/framebuffer_platform.h"

#include "platform/program_stop.h"

namespace himur {

void FramebufferPlatform::OpenGraphics(bool open) {
  graphicsOpen_ = open;
  if (open) screen_.Reset();
}

void FramebufferPlatform::RequireGraphics() const {
  if (!graphicsOpen_) throw ProgramStop{1, kGraphicsNotInitialized, ""};
}

void FramebufferPlatform::SetColor(int16_t colour) {
  RequireGraphics();
  screen_.SetColor(colour);
  Drawn({});
}

void FramebufferPlatform::SetFillStyle(int16_t pattern, int16_t colour) {
  RequireGraphics();
  screen_.SetFillStyle(pattern, colour);
  Drawn({});
}

void FramebufferPlatform::Bar(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  RequireGraphics();
  screen_.Bar(x1, y1, x2, y2);
  Drawn(ScreenRect::Clipped(x1, y1, x2, y2));
}

void FramebufferPlatform::Line(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  RequireGraphics();
  screen_.Line(x1, y1, x2, y2);
  Drawn(ScreenRect::Clipped(x1, y1, x2, y2));
}

void FramebufferPlatform::OutTextXY(int16_t x, int16_t y, std::string_view text) {
  RequireGraphics();
  screen_.OutTextXY(x, y, text);
  const int width = 8 * static_cast<int>(text.size());
  Drawn(text.empty() ? ScreenRect{} : ScreenRect::Clipped(x, y, x + width - 1, y + 7));
}

}  // namespace himur
