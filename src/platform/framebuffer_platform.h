// The drawing half of a platform: the five drawing operations passed to a Framebuffer once
// graphics are open, with a hook that tells the platform which part of the screen changed.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/framebuffer.h"
#include "platform/platform.h"
#include "platform/screen_rect.h"

namespace himur {

class FramebufferPlatform : public Platform {
 public:
  // Each stops the program with the graphics error while graphics are not open.
  void SetColor(int16_t colour) override;
  void SetFillStyle(int16_t pattern, int16_t colour) override;
  void Bar(int16_t x1, int16_t y1, int16_t x2, int16_t y2) override;
  void Line(int16_t x1, int16_t y1, int16_t x2, int16_t y2) override;
  void OutTextXY(int16_t x, int16_t y, std::string_view text) override;

  const Framebuffer& Screen() const { return screen_; }

 protected:
  // For InitGraph: with graphics open, the screen and drawing state start afresh (the
  // platform shows the whole screen anew itself).
  void OpenGraphics(bool open);
  // After every drawing operation, with the visible area it changed (empty for a change of
  // colour or fill).
  virtual void Drawn(const ScreenRect& area) { (void)area; }

 private:
  void RequireGraphics() const;

  Framebuffer screen_;
  bool graphicsOpen_ = false;
};

}  // namespace himur
