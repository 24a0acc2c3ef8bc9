// The platform the game draws on for a preview: the screen in memory, the random source
// answering from a list of chosen draws, and a key read that first shows the screen.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>

#include "platform/framebuffer.h"
#include "platform/silent_platform.h"

namespace himur::content {

class PreviewPlatform : public SilentPlatform {
 public:
  // Called with the screen as it stands when the game waits for a key.
  std::function<void(const Framebuffer&)> onKeyWait;

  // The draws the game is to make, in order; past the list, draws cycle through 0..n-1, so
  // that a loop which rejects a draw still ends.
  void QueueDraws(std::initializer_list<uint16_t> draws);
  void QueueKeys(std::initializer_list<uint8_t> keys);
  // Forgets draws and keys left over from an earlier screen.
  void ClearQueues();
  const Framebuffer& Screen() const { return screen_; }

  void InitGraph() override { screen_.Reset(); }
  void SetColor(int16_t colour) override { screen_.SetColor(colour); }
  void SetFillStyle(int16_t pattern, int16_t colour) override;
  void Bar(int16_t x1, int16_t y1, int16_t x2, int16_t y2) override;
  void Line(int16_t x1, int16_t y1, int16_t x2, int16_t y2) override;
  void OutTextXY(int16_t x, int16_t y, std::string_view text) override;
  uint8_t ReadKey() override;
  uint16_t RandomBelow(uint16_t n) override;

 private:
  Framebuffer screen_;
  std::deque<uint16_t> draws_;
  std::deque<uint8_t> keys_;
  uint16_t cycle_ = 0;
};

}  // namespace himur::content
