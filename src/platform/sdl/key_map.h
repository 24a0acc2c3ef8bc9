// The window's key-downs as physical keys: SDL's scancode and modifier bits turned into the
// USB usage and modifier state that the US PC keyboard tables translate.
#pragma once

#include <SDL_keycode.h>
#include <SDL_scancode.h>

#include <cstdint>

#include "platform/physical_keys.h"

namespace himur {

KeyModifiers ReadSdlModifiers(uint16_t modifiers);
KeyTranslation TranslateKey(SDL_Scancode scancode, uint16_t modifiers);

}  // namespace himur
