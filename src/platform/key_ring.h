// The keyboard buffer between a backend's key events and the game's reads: a fixed ring of
// bytes, so that keys typed while the game is busy wait in order and nothing is allocated.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace himur {

class KeyRing {
 public:
  static constexpr size_t kCapacity = 4096;

  bool Empty() const { return count_ == 0; }
  size_t Room() const { return kCapacity - count_; }
  // The caller makes sure there is room; a backend leaves further events where they wait.
  void Push(uint8_t byte) {
    bytes_[(head_ + count_) % kCapacity] = byte;
    ++count_;
  }
  uint8_t Pop() {
    const uint8_t byte = bytes_[head_];
    head_ = (head_ + 1) % kCapacity;
    --count_;
    return byte;
  }

 private:
  std::array<uint8_t, kCapacity> bytes_{};
  size_t head_ = 0;
  size_t count_ = 0;
};

}  // namespace himur
