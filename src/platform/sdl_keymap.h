// Translation of a key-down (physical key and modifiers) into the bytes a PC keyboard BIOS
// hands out, as on a US keyboard whatever layout the desktop uses.
#pragma once

#include <SDL_keycode.h>
#include <SDL_scancode.h>

#include <array>
#include <cstdint>

namespace himur {

struct KeyTranslation {
  enum class Kind { kNothing, kBytes, kToggleFullScreen, kBreak };
  Kind kind = Kind::kNothing;
  uint8_t count = 0;  // 1 for an ASCII key, 2 for an extended key (0, then its scan code)
  std::array<uint8_t, 2> bytes{};

  friend bool operator==(const KeyTranslation&, const KeyTranslation&) = default;
};

// A pure function of the physical key and the modifier state of its key-down event.
KeyTranslation TranslateKey(SDL_Scancode scancode, uint16_t modifiers);

}  // namespace himur
