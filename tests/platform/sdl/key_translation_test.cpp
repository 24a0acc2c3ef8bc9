// The window's reading of SDL key-downs: left and right modifier keys and the lock states
// reach the key tables, and scancodes pass through as USB usages.
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/key_map.h"

namespace himur {
namespace {

struct ModifierCase {
  const char* name;
  uint16_t sdlModifiers;
  KeyModifiers expected;
};

bool operator==(const KeyModifiers& a, const KeyModifiers& b) {
  return a.shift == b.shift && a.ctrl == b.ctrl && a.alt == b.alt && a.capsLock == b.capsLock &&
         a.numLock == b.numLock;
}

TEST(SdlKeymap, ReadsEveryModifierBit) {
  const ModifierCase cases[] = {
      {"none", KMOD_NONE, {}},
      {"left Shift", KMOD_LSHIFT, {.shift = true}},
      {"right Shift", KMOD_RSHIFT, {.shift = true}},
      {"left Ctrl", KMOD_LCTRL, {.ctrl = true}},
      {"right Ctrl", KMOD_RCTRL, {.ctrl = true}},
      {"left Alt", KMOD_LALT, {.alt = true}},
      {"right Alt", KMOD_RALT, {.alt = true}},
      {"Caps Lock", KMOD_CAPS, {.capsLock = true}},
      {"Num Lock", KMOD_NUM, {.numLock = true}},
      {"GUI and Mode play no part", KMOD_LGUI | KMOD_MODE, {}},
      {"all",
       KMOD_SHIFT | KMOD_CTRL | KMOD_ALT | KMOD_CAPS | KMOD_NUM,
       {true, true, true, true, true}},
  };
  for (const ModifierCase& c : cases) {
    EXPECT_TRUE(ReadSdlModifiers(c.sdlModifiers) == c.expected) << c.name;
  }
}

TEST(SdlKeymap, TranslatesThroughTheKeyTables) {
  using Kind = KeyTranslation::Kind;
  EXPECT_EQ(TranslateKey(SDL_SCANCODE_T, KMOD_RSHIFT), (KeyTranslation{Kind::kBytes, 1, {'T', 0}}));
  EXPECT_EQ(TranslateKey(SDL_SCANCODE_F1, KMOD_NONE), (KeyTranslation{Kind::kBytes, 2, {0, 59}}));
  EXPECT_EQ(TranslateKey(SDL_SCANCODE_KP_4, KMOD_NUM), (KeyTranslation{Kind::kBytes, 1, {'4', 0}}));
  EXPECT_EQ(TranslateKey(SDL_SCANCODE_PAUSE, KMOD_RCTRL).kind, Kind::kBreak);
}

}  // namespace
}  // namespace himur
