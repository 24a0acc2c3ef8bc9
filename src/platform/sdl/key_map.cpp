// SDL's scancodes are the USB HID keyboard usages, so a key-down needs only its modifier
// bits read before the shared tables translate it.
#include "platform/sdl/key_map.h"

namespace himur {

static_assert(uint16_t{SDL_SCANCODE_A} == hid::kA && uint16_t{SDL_SCANCODE_0} == hid::k0 &&
                  uint16_t{SDL_SCANCODE_F1} == hid::kF1 &&
                  uint16_t{SDL_SCANCODE_KP_0} == hid::kKeypad0 &&
                  uint16_t{SDL_SCANCODE_NONUSBACKSLASH} == hid::kNonUsBackslash,
              "SDL scancodes are USB HID keyboard usages");

KeyModifiers ReadSdlModifiers(uint16_t mod) {
  return {(mod & KMOD_SHIFT) != 0, (mod & KMOD_CTRL) != 0, (mod & KMOD_ALT) != 0,
          (mod & KMOD_CAPS) != 0, (mod & KMOD_NUM) != 0};
}

KeyTranslation TranslateKey(SDL_Scancode scancode, uint16_t modifiers) {
  return TranslatePhysicalKey(static_cast<uint16_t>(scancode), ReadSdlModifiers(modifiers));
}

}  // namespace himur
