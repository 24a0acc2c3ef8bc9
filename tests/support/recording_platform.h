// A test double that also keeps the screen as it stood before every key read and at every
// tone start, for checking what a prompt showed before the screen was cleared again.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/scripted/scripted_platform.h"

namespace himur::testing {

class RecordingPlatform : public ScriptedPlatform {
 public:
  uint8_t ReadKey() override {
    if (keepScreensAtKeyReads) beforeKeyRead.push_back(Screen());
    return ScriptedPlatform::ReadKey();
  }
  void StartTone(uint16_t hz) override {
    atToneStart.push_back(Screen());
    ScriptedPlatform::StartTone(hz);
  }

  // Off for long key scripts whose screens nobody looks at.
  bool keepScreensAtKeyReads = true;
  std::vector<Framebuffer> beforeKeyRead;
  std::vector<Framebuffer> atToneStart;
};

}  // namespace himur::testing
