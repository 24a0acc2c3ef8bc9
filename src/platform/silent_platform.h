// A platform with no screen, keys or sound, for running the content layer and the game's
// steps headless (the authoring tool, benchmarks, the fuzzer); derive to script keys or draws.
#pragma once

#include "platform/key_codes.h"
#include "platform/platform.h"

namespace himur {

class SilentPlatform : public Platform {
 public:
  void InitGraph() override {}
  void SetColor(int16_t) override {}
  void SetFillStyle(int16_t, int16_t) override {}
  void Bar(int16_t, int16_t, int16_t, int16_t) override {}
  void Line(int16_t, int16_t, int16_t, int16_t) override {}
  void OutTextXY(int16_t, int16_t, std::string_view) override {}
  bool KeyAvailable() override { return false; }
  uint8_t ReadKey() override { return kEsc; }  // any prompt gives up at once
  void StartTone(uint16_t) override {}
  void StopTone() override {}
  ClockReading TimeOfDay() override { return {}; }
  uint16_t RandomBelow(uint16_t) override { return 0; }
  void SeedRandomFromClock() override {}
};

}  // namespace himur
