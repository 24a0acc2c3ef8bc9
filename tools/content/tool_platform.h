// The platform the content layer runs on inside the authoring tool: no screen, no keys, no
// sound; the tool never draws, and reads every record in order instead of picking.
#pragma once

#include "platform/platform.h"

namespace himur::content {

class ToolPlatform : public Platform {
 public:
  void InitGraph() override {}
  void SetColor(int16_t) override {}
  void SetFillStyle(int16_t, int16_t) override {}
  void Bar(int16_t, int16_t, int16_t, int16_t) override {}
  void Line(int16_t, int16_t, int16_t, int16_t) override {}
  void OutTextXY(int16_t, int16_t, std::string_view) override {}
  bool KeyAvailable() override { return false; }
  uint8_t ReadKey() override { return 27; }
  void StartTone(uint16_t) override {}
  void StopTone() override {}
  ClockReading TimeOfDay() override { return {}; }
  uint16_t RandomBelow(uint16_t) override { return 0; }
  void SeedRandomFromClock() override {}
};

}  // namespace himur::content
