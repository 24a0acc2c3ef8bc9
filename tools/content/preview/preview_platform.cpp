// Answering the game's draws and key reads from the lists the preview chose.
#include "preview/preview_platform.h"

#include "platform/key_codes.h"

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

uint8_t PreviewPlatform::ReadKey() {
  if (onKeyWait) onKeyWait(Screen());
  if (keys_.empty()) return kEsc;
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
