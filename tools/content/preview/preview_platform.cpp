// Drawing into the preview's framebuffer and answering the game's draws and key reads from
// the lists the preview chose.
#include "preview/preview_platform.h"

namespace himur::content {

void PreviewPlatform::QueueDraws(std::initializer_list<uint16_t> draws) {
  draws_.insert(draws_.end(), draws);
}

void PreviewPlatform::QueueKeys(std::initializer_list<uint8_t> keys) {
  keys_.insert(keys_.end(), keys);
}

void PreviewPlatform::ClearQueues() {
  draws_.clear();
  keys_.clear();
  cycle_ = 0;
}

void PreviewPlatform::SetFillStyle(int16_t pattern, int16_t colour) {
  screen_.SetFillStyle(pattern, colour);
}

void PreviewPlatform::Bar(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  screen_.Bar(x1, y1, x2, y2);
}

void PreviewPlatform::Line(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  screen_.Line(x1, y1, x2, y2);
}

void PreviewPlatform::OutTextXY(int16_t x, int16_t y, std::string_view text) {
  screen_.OutTextXY(x, y, text);
}

uint8_t PreviewPlatform::ReadKey() {
  if (onKeyWait) onKeyWait(screen_);
  if (keys_.empty()) return 27;  // Esc: any prompt gives up
  const uint8_t key = keys_.front();
  keys_.pop_front();
  return key;
}

uint16_t PreviewPlatform::RandomBelow(uint16_t n) {
  if (n == 0) return 0;
  if (!draws_.empty()) {
    const uint16_t draw = draws_.front();
    draws_.pop_front();
    return static_cast<uint16_t>(draw % n);
  }
  return static_cast<uint16_t>(cycle_++ % n);
}

}  // namespace himur::content
