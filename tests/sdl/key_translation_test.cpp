// The key translation of the real window, case by case: physical keys with their modifiers
// and the BIOS bytes they must give.
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl_keymap.h"

namespace himur {
namespace {

struct KeyCase {
  const char* name;
  SDL_Scancode scancode;
  uint16_t modifiers;
  std::vector<uint8_t> bytes;  // empty: nothing reaches the game
};

std::vector<uint8_t> BytesOf(const KeyTranslation& t) {
  if (t.kind != KeyTranslation::Kind::kBytes) return {};
  return {t.bytes.begin(), t.bytes.begin() + t.count};
}

const KeyCase kCases[] = {
    {"t", SDL_SCANCODE_T, KMOD_NONE, {'t'}},
    {"Shift+t", SDL_SCANCODE_T, KMOD_LSHIFT, {'T'}},
    {"right Shift+t", SDL_SCANCODE_T, KMOD_RSHIFT, {'T'}},
    {"Caps Lock t", SDL_SCANCODE_T, KMOD_CAPS, {'T'}},
    {"Caps Lock Shift+t", SDL_SCANCODE_T, KMOD_CAPS | KMOD_LSHIFT, {'t'}},
    {"Caps Lock leaves digits", SDL_SCANCODE_1, KMOD_CAPS, {'1'}},
    {"Shift+1", SDL_SCANCODE_1, KMOD_LSHIFT, {'!'}},
    {"0", SDL_SCANCODE_0, KMOD_NONE, {'0'}},
    {"Shift+comma", SDL_SCANCODE_COMMA, KMOD_RSHIFT, {'<'}},
    {"slash", SDL_SCANCODE_SLASH, KMOD_NONE, {'/'}},
    {"Shift+semicolon", SDL_SCANCODE_SEMICOLON, KMOD_LSHIFT, {':'}},
    {"Num Lock does not touch letters", SDL_SCANCODE_F, KMOD_NUM, {'f'}},
    {"Ctrl+a", SDL_SCANCODE_A, KMOD_LCTRL, {1}},
    {"Ctrl+z", SDL_SCANCODE_Z, KMOD_RCTRL, {26}},
    {"Ctrl+Shift+c", SDL_SCANCODE_C, KMOD_LCTRL | KMOD_LSHIFT, {3}},
    {"Enter", SDL_SCANCODE_RETURN, KMOD_NONE, {13}},
    {"keypad Enter", SDL_SCANCODE_KP_ENTER, KMOD_NONE, {13}},
    {"Backspace", SDL_SCANCODE_BACKSPACE, KMOD_NONE, {8}},
    {"Esc", SDL_SCANCODE_ESCAPE, KMOD_NONE, {27}},
    {"Tab", SDL_SCANCODE_TAB, KMOD_NONE, {9}},
    {"Shift+Tab", SDL_SCANCODE_TAB, KMOD_LSHIFT, {0, 15}},
    {"space", SDL_SCANCODE_SPACE, KMOD_NONE, {32}},
    {"F1", SDL_SCANCODE_F1, KMOD_NONE, {0, 59}},
    {"F10", SDL_SCANCODE_F10, KMOD_NONE, {0, 68}},
    {"F12", SDL_SCANCODE_F12, KMOD_NONE, {0, 134}},
    {"Shift+F1", SDL_SCANCODE_F1, KMOD_LSHIFT, {0, 84}},
    {"Shift+F10", SDL_SCANCODE_F10, KMOD_RSHIFT, {0, 93}},
    {"Ctrl+F1", SDL_SCANCODE_F1, KMOD_LCTRL, {0, 94}},
    {"Ctrl+F9", SDL_SCANCODE_F9, KMOD_LCTRL, {0, 102}},
    {"Alt+F1", SDL_SCANCODE_F1, KMOD_LALT, {0, 104}},
    {"Alt+F10", SDL_SCANCODE_F10, KMOD_LALT, {0, 113}},
    {"Home", SDL_SCANCODE_HOME, KMOD_NONE, {0, 71}},
    {"Up", SDL_SCANCODE_UP, KMOD_NONE, {0, 72}},
    {"PgUp", SDL_SCANCODE_PAGEUP, KMOD_NONE, {0, 73}},
    {"Left", SDL_SCANCODE_LEFT, KMOD_NONE, {0, 75}},
    {"Shift+Left", SDL_SCANCODE_LEFT, KMOD_LSHIFT, {0, 75}},
    {"Right", SDL_SCANCODE_RIGHT, KMOD_NONE, {0, 77}},
    {"End", SDL_SCANCODE_END, KMOD_NONE, {0, 79}},
    {"Down", SDL_SCANCODE_DOWN, KMOD_NONE, {0, 80}},
    {"PgDn", SDL_SCANCODE_PAGEDOWN, KMOD_NONE, {0, 81}},
    {"Ins", SDL_SCANCODE_INSERT, KMOD_NONE, {0, 82}},
    {"Del", SDL_SCANCODE_DELETE, KMOD_NONE, {0, 83}},
    {"Alt+x", SDL_SCANCODE_X, KMOD_LALT, {0, 45}},
    {"right Alt+q", SDL_SCANCODE_Q, KMOD_RALT, {0, 16}},
    {"Alt+Shift+m", SDL_SCANCODE_M, KMOD_LALT | KMOD_LSHIFT, {0, 50}},
    {"Alt+1", SDL_SCANCODE_1, KMOD_LALT, {0, 120}},
    {"Alt+0", SDL_SCANCODE_0, KMOD_LALT, {0, 129}},
    {"keypad 7 with Num Lock", SDL_SCANCODE_KP_7, KMOD_NUM, {'7'}},
    {"keypad 0 with Num Lock", SDL_SCANCODE_KP_0, KMOD_NUM, {'0'}},
    {"keypad point with Num Lock", SDL_SCANCODE_KP_PERIOD, KMOD_NUM, {'.'}},
    {"keypad 4 without Num Lock is Left", SDL_SCANCODE_KP_4, KMOD_NONE, {0, 75}},
    {"keypad 1 without Num Lock is End", SDL_SCANCODE_KP_1, KMOD_NONE, {0, 79}},
    {"Shift reverses Num Lock", SDL_SCANCODE_KP_8, KMOD_NUM | KMOD_LSHIFT, {0, 72}},
    {"Shift+keypad 8 without Num Lock", SDL_SCANCODE_KP_8, KMOD_LSHIFT, {'8'}},
    {"keypad 5 without Num Lock", SDL_SCANCODE_KP_5, KMOD_NONE, {}},
    {"keypad plus", SDL_SCANCODE_KP_PLUS, KMOD_NONE, {'+'}},
    {"Shift alone", SDL_SCANCODE_LSHIFT, KMOD_LSHIFT, {}},
    {"Caps Lock key", SDL_SCANCODE_CAPSLOCK, KMOD_NONE, {}},
    {"Ctrl+1 has no code", SDL_SCANCODE_1, KMOD_LCTRL, {}},
    {"F11 is the window's own", SDL_SCANCODE_F11, KMOD_NONE, {}},
    {"Shift+F11 is the window's own", SDL_SCANCODE_F11, KMOD_LSHIFT, {}},
};

TEST(KeyTranslation, GivesTheBiosBytesOfAUsKeyboard) {
  for (const KeyCase& c : kCases) {
    EXPECT_EQ(BytesOf(TranslateKey(c.scancode, c.modifiers)), c.bytes) << c.name;
  }
}

TEST(KeyTranslation, WindowKeysAreNotKeyBytes) {
  EXPECT_EQ(TranslateKey(SDL_SCANCODE_F11, KMOD_NONE).kind,
            KeyTranslation::Kind::kToggleFullScreen);
  EXPECT_EQ(TranslateKey(SDL_SCANCODE_PAUSE, KMOD_LCTRL).kind, KeyTranslation::Kind::kBreak);
  EXPECT_EQ(TranslateKey(SDL_SCANCODE_PAUSE, KMOD_RCTRL).kind, KeyTranslation::Kind::kBreak);
  EXPECT_EQ(TranslateKey(SDL_SCANCODE_PAUSE, KMOD_NONE).kind, KeyTranslation::Kind::kNothing);
}

}  // namespace
}  // namespace himur
