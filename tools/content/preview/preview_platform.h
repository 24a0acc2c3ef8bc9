// The platform a preview draws on: the screen in memory, with no keyboard, no sound, a clock
// that stands still and a random source that always gives 0; the preview makes its own draws.
#pragma once

#include <cstdint>

#include "platform/framebuffer.h"
#include "platform/framebuffer_platform.h"
#include "platform/key_codes.h"

namespace himur::content {

class PreviewPlatform : public FramebufferPlatform {
 public:
  void InitGraph() override { OpenGraphics(true); }
  bool KeyAvailable() override { return false; }
  uint8_t ReadKey() override { return kEsc; }
  void StartTone(uint16_t) override {}
  void StopTone() override {}
  ClockReading TimeOfDay() override { return {}; }
  uint16_t RandomBelow(uint16_t) override { return 0; }
  void SeedRandomFromClock() override {}
};

}  // namespace himur::content
