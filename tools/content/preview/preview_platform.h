// The platform the game draws on for a preview: the screen in memory, the random source
// answering from a list of chosen draws, and a key read that first shows the screen. No
// sound, and a clock that stands still.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>

#include "platform/framebuffer.h"
#include "platform/framebuffer_platform.h"

namespace himur::content {

class PreviewPlatform : public FramebufferPlatform {
 public:
  // Called with the screen as it stands when the game waits for a key.
  std::function<void(const Framebuffer&)> onKeyWait;

  // The draws the game is to make, in order; past the list, draws cycle through 0..n-1, so
  // that a loop which rejects a draw still ends.
  void QueueDraws(std::initializer_list<uint16_t> draws);
  // The keys the game reads, in order; past them, every read is Esc, so any prompt gives up.
  void QueueKeys(std::initializer_list<uint8_t> keys);
  // Forgets draws and keys left over from an earlier screen.
  void ClearQueues();

  void InitGraph() override { OpenGraphics(true); }
  bool KeyAvailable() override { return false; }
  uint8_t ReadKey() override;
  void StartTone(uint16_t) override {}
  void StopTone() override {}
  ClockReading TimeOfDay() override { return {}; }
  uint16_t RandomBelow(uint16_t n) override;
  void SeedRandomFromClock() override {}

 private:
  std::deque<uint16_t> draws_;
  std::deque<uint8_t> keys_;
  uint16_t cycle_ = 0;
};

}  // namespace himur::content
