// The key tables of a US PC keyboard: ASCII keys with their Shift and Ctrl codes, extended
// keys with their scan codes plain and with Shift, Ctrl and Alt, and the keypad.
#include "platform/sdl_keymap.h"

#include <optional>

namespace himur {

namespace {

// An ASCII key: the byte plain and with Shift, with Ctrl (0: none), and the scan code sent
// with Alt (0: none). Letters also honour Caps Lock.
struct AsciiKey {
  SDL_Scancode scancode;
  uint8_t plain;
  uint8_t shifted;
  uint8_t ctrl;
  uint8_t alt;
};

constexpr AsciiKey kAsciiKeys[] = {
    {SDL_SCANCODE_A, 'a', 'A', 1, 30},
    {SDL_SCANCODE_B, 'b', 'B', 2, 48},
    {SDL_SCANCODE_C, 'c', 'C', 3, 46},
    {SDL_SCANCODE_D, 'd', 'D', 4, 32},
    {SDL_SCANCODE_E, 'e', 'E', 5, 18},
    {SDL_SCANCODE_F, 'f', 'F', 6, 33},
    {SDL_SCANCODE_G, 'g', 'G', 7, 34},
    {SDL_SCANCODE_H, 'h', 'H', 8, 35},
    {SDL_SCANCODE_I, 'i', 'I', 9, 23},
    {SDL_SCANCODE_J, 'j', 'J', 10, 36},
    {SDL_SCANCODE_K, 'k', 'K', 11, 37},
    {SDL_SCANCODE_L, 'l', 'L', 12, 38},
    {SDL_SCANCODE_M, 'm', 'M', 13, 50},
    {SDL_SCANCODE_N, 'n', 'N', 14, 49},
    {SDL_SCANCODE_O, 'o', 'O', 15, 24},
    {SDL_SCANCODE_P, 'p', 'P', 16, 25},
    {SDL_SCANCODE_Q, 'q', 'Q', 17, 16},
    {SDL_SCANCODE_R, 'r', 'R', 18, 19},
    {SDL_SCANCODE_S, 's', 'S', 19, 31},
    {SDL_SCANCODE_T, 't', 'T', 20, 20},
    {SDL_SCANCODE_U, 'u', 'U', 21, 22},
    {SDL_SCANCODE_V, 'v', 'V', 22, 47},
    {SDL_SCANCODE_W, 'w', 'W', 23, 17},
    {SDL_SCANCODE_X, 'x', 'X', 24, 45},
    {SDL_SCANCODE_Y, 'y', 'Y', 25, 21},
    {SDL_SCANCODE_Z, 'z', 'Z', 26, 44},
    // Alt with a digit row key gives the BIOS codes 120..131.
    {SDL_SCANCODE_1, '1', '!', 0, 120},
    {SDL_SCANCODE_2, '2', '@', 0, 121},
    {SDL_SCANCODE_3, '3', '#', 0, 122},
    {SDL_SCANCODE_4, '4', '$', 0, 123},
    {SDL_SCANCODE_5, '5', '%', 0, 124},
    {SDL_SCANCODE_6, '6', '^', 30, 125},
    {SDL_SCANCODE_7, '7', '&', 0, 126},
    {SDL_SCANCODE_8, '8', '*', 0, 127},
    {SDL_SCANCODE_9, '9', '(', 0, 128},
    {SDL_SCANCODE_0, '0', ')', 0, 129},
    {SDL_SCANCODE_MINUS, '-', '_', 31, 130},
    {SDL_SCANCODE_EQUALS, '=', '+', 0, 131},
    {SDL_SCANCODE_LEFTBRACKET, '[', '{', 27, 0},
    {SDL_SCANCODE_RIGHTBRACKET, ']', '}', 29, 0},
    {SDL_SCANCODE_BACKSLASH, '\\', '|', 28, 0},
    {SDL_SCANCODE_SEMICOLON, ';', ':', 0, 0},
    {SDL_SCANCODE_APOSTROPHE, '\'', '"', 0, 0},
    {SDL_SCANCODE_GRAVE, '`', '~', 0, 0},
    {SDL_SCANCODE_COMMA, ',', '<', 0, 0},
    {SDL_SCANCODE_PERIOD, '.', '>', 0, 0},
    {SDL_SCANCODE_SLASH, '/', '?', 0, 0},
    {SDL_SCANCODE_NONUSBACKSLASH, '\\', '|', 28, 0},
    {SDL_SCANCODE_SPACE, ' ', ' ', ' ', 0},
    {SDL_SCANCODE_RETURN, 13, 13, 10, 0},
    {SDL_SCANCODE_BACKSPACE, 8, 8, 127, 0},
    {SDL_SCANCODE_ESCAPE, 27, 27, 27, 0},
    {SDL_SCANCODE_KP_DIVIDE, '/', '/', 0, 0},
    {SDL_SCANCODE_KP_MULTIPLY, '*', '*', 0, 0},
    {SDL_SCANCODE_KP_MINUS, '-', '-', 0, 0},
    {SDL_SCANCODE_KP_PLUS, '+', '+', 0, 0},
    {SDL_SCANCODE_KP_ENTER, 13, 13, 10, 0},
};

// An extended key: its scan code plain, with Shift, with Ctrl and with Alt (0: none).
struct ExtendedKey {
  SDL_Scancode scancode;
  uint8_t plain;
  uint8_t shifted;
  uint8_t ctrl;
  uint8_t alt;
};

constexpr ExtendedKey kExtendedKeys[] = {
    {SDL_SCANCODE_F1, 59, 84, 94, 104},        {SDL_SCANCODE_F2, 60, 85, 95, 105},
    {SDL_SCANCODE_F3, 61, 86, 96, 106},        {SDL_SCANCODE_F4, 62, 87, 97, 107},
    {SDL_SCANCODE_F5, 63, 88, 98, 108},        {SDL_SCANCODE_F6, 64, 89, 99, 109},
    {SDL_SCANCODE_F7, 65, 90, 100, 110},       {SDL_SCANCODE_F8, 66, 91, 101, 111},
    {SDL_SCANCODE_F9, 67, 92, 102, 112},       {SDL_SCANCODE_F10, 68, 93, 103, 113},
    {SDL_SCANCODE_F12, 134, 136, 138, 140},    {SDL_SCANCODE_HOME, 71, 71, 119, 151},
    {SDL_SCANCODE_UP, 72, 72, 141, 152},       {SDL_SCANCODE_PAGEUP, 73, 73, 132, 153},
    {SDL_SCANCODE_LEFT, 75, 75, 115, 155},     {SDL_SCANCODE_RIGHT, 77, 77, 116, 157},
    {SDL_SCANCODE_END, 79, 79, 117, 159},      {SDL_SCANCODE_DOWN, 80, 80, 145, 160},
    {SDL_SCANCODE_PAGEDOWN, 81, 81, 118, 161}, {SDL_SCANCODE_INSERT, 82, 82, 146, 162},
    {SDL_SCANCODE_DELETE, 83, 83, 147, 163},
};

// A keypad key: its character with Num Lock on, and the extended key it acts as without.
// Shift reverses Num Lock, as on a PC.
struct KeypadKey {
  SDL_Scancode scancode;
  uint8_t character;
  SDL_Scancode navigation;  // SDL_SCANCODE_UNKNOWN: none
};

constexpr KeypadKey kKeypadKeys[] = {
    {SDL_SCANCODE_KP_7, '7', SDL_SCANCODE_HOME},
    {SDL_SCANCODE_KP_8, '8', SDL_SCANCODE_UP},
    {SDL_SCANCODE_KP_9, '9', SDL_SCANCODE_PAGEUP},
    {SDL_SCANCODE_KP_4, '4', SDL_SCANCODE_LEFT},
    {SDL_SCANCODE_KP_5, '5', SDL_SCANCODE_UNKNOWN},
    {SDL_SCANCODE_KP_6, '6', SDL_SCANCODE_RIGHT},
    {SDL_SCANCODE_KP_1, '1', SDL_SCANCODE_END},
    {SDL_SCANCODE_KP_2, '2', SDL_SCANCODE_DOWN},
    {SDL_SCANCODE_KP_3, '3', SDL_SCANCODE_PAGEDOWN},
    {SDL_SCANCODE_KP_0, '0', SDL_SCANCODE_INSERT},
    {SDL_SCANCODE_KP_PERIOD, '.', SDL_SCANCODE_DELETE},
};

constexpr uint8_t kTabScanCode = 15;

struct Modifiers {
  bool shift;
  bool ctrl;
  bool alt;
  bool capsLock;
  bool numLock;
};

Modifiers ReadModifiers(uint16_t mod) {
  return {(mod & KMOD_SHIFT) != 0, (mod & KMOD_CTRL) != 0, (mod & KMOD_ALT) != 0,
          (mod & KMOD_CAPS) != 0, (mod & KMOD_NUM) != 0};
}

KeyTranslation Ascii(uint8_t byte) {
  return {KeyTranslation::Kind::kBytes, 1, {byte, 0}};
}

KeyTranslation Extended(uint8_t scanCode) {
  if (scanCode == 0) return {};
  return {KeyTranslation::Kind::kBytes, 2, {0, scanCode}};
}

bool IsLetter(const AsciiKey& key) {
  return key.plain >= 'a' && key.plain <= 'z';
}

KeyTranslation TranslateAscii(const AsciiKey& key, const Modifiers& m) {
  if (m.alt) return Extended(key.alt);
  if (m.ctrl) return key.ctrl == 0 ? KeyTranslation{} : Ascii(key.ctrl);
  const bool upper = IsLetter(key) ? (m.shift != m.capsLock) : m.shift;
  return Ascii(upper ? key.shifted : key.plain);
}

KeyTranslation TranslateExtended(const ExtendedKey& key, const Modifiers& m) {
  if (m.alt) return Extended(key.alt);
  if (m.ctrl) return Extended(key.ctrl);
  return Extended(m.shift ? key.shifted : key.plain);
}

template <typename Table>
const auto* Find(const Table& table, SDL_Scancode scancode) {
  for (const auto& key : table) {
    if (key.scancode == scancode) return &key;
  }
  return static_cast<decltype(&table[0])>(nullptr);
}

std::optional<KeyTranslation> TranslateKeypad(SDL_Scancode scancode, const Modifiers& m) {
  const KeypadKey* key = Find(kKeypadKeys, scancode);
  if (key == nullptr) return std::nullopt;
  if (m.alt) return KeyTranslation{};
  if (m.numLock != m.shift && !m.ctrl) return Ascii(key->character);
  const ExtendedKey* navigation = Find(kExtendedKeys, key->navigation);
  if (navigation == nullptr) return KeyTranslation{};
  return TranslateExtended(*navigation, {false, m.ctrl, false, false, false});
}

}  // namespace

KeyTranslation TranslateKey(SDL_Scancode scancode, uint16_t modifiers) {
  const Modifiers m = ReadModifiers(modifiers);
  if (scancode == SDL_SCANCODE_F11) return {KeyTranslation::Kind::kToggleFullScreen};
  if ((scancode == SDL_SCANCODE_PAUSE || scancode == SDL_SCANCODE_SCROLLLOCK) && m.ctrl) {
    return {KeyTranslation::Kind::kBreak};
  }
  if (scancode == SDL_SCANCODE_TAB) {
    if (m.alt || m.ctrl) return {};
    return m.shift ? Extended(kTabScanCode) : Ascii(9);
  }
  if (const auto keypad = TranslateKeypad(scancode, m)) return *keypad;
  if (const AsciiKey* key = Find(kAsciiKeys, scancode)) return TranslateAscii(*key, m);
  if (const ExtendedKey* key = Find(kExtendedKeys, scancode)) return TranslateExtended(*key, m);
  return {};
}

}  // namespace himur
