// The key tables of a US PC keyboard: ASCII keys with their Shift and Ctrl codes, extended
// keys with their scan codes plain and with Shift, Ctrl and Alt, and the keypad.
#include "platform/physical_keys.h"

#include <optional>

#include "platform/key_codes.h"

namespace himur {

namespace {

constexpr uint16_t kNone = 0;  // no key: usage 0 is reserved

// An ASCII key: the byte plain and with Shift, with Ctrl (0: none), and the scan code sent
// with Alt (0: none). Letters also honour Caps Lock.
struct AsciiKey {
  uint16_t usage;
  uint8_t plain;
  uint8_t shifted;
  uint8_t ctrl;
  uint8_t alt;
};

constexpr AsciiKey kAsciiKeys[] = {
    {hid::Letter('a'), 'a', 'A', 1, 30},
    {hid::Letter('b'), 'b', 'B', 2, 48},
    {hid::Letter('c'), 'c', 'C', 3, 46},
    {hid::Letter('d'), 'd', 'D', 4, 32},
    {hid::Letter('e'), 'e', 'E', 5, 18},
    {hid::Letter('f'), 'f', 'F', 6, 33},
    {hid::Letter('g'), 'g', 'G', 7, 34},
    {hid::Letter('h'), 'h', 'H', 8, 35},
    {hid::Letter('i'), 'i', 'I', 9, 23},
    {hid::Letter('j'), 'j', 'J', 10, 36},
    {hid::Letter('k'), 'k', 'K', 11, 37},
    {hid::Letter('l'), 'l', 'L', 12, 38},
    {hid::Letter('m'), 'm', 'M', 13, 50},
    {hid::Letter('n'), 'n', 'N', 14, 49},
    {hid::Letter('o'), 'o', 'O', 15, 24},
    {hid::Letter('p'), 'p', 'P', 16, 25},
    {hid::Letter('q'), 'q', 'Q', 17, 16},
    {hid::Letter('r'), 'r', 'R', 18, 19},
    {hid::Letter('s'), 's', 'S', 19, 31},
    {hid::Letter('t'), 't', 'T', 20, 20},
    {hid::Letter('u'), 'u', 'U', 21, 22},
    {hid::Letter('v'), 'v', 'V', 22, 47},
    {hid::Letter('w'), 'w', 'W', 23, 17},
    {hid::Letter('x'), 'x', 'X', 24, 45},
    {hid::Letter('y'), 'y', 'Y', 25, 21},
    {hid::Letter('z'), 'z', 'Z', 26, 44},
    // Alt with a digit row key gives the BIOS codes 120..131.
    {hid::Digit('1'), '1', '!', 0, 120},
    {hid::Digit('2'), '2', '@', 0, 121},
    {hid::Digit('3'), '3', '#', 0, 122},
    {hid::Digit('4'), '4', '$', 0, 123},
    {hid::Digit('5'), '5', '%', 0, 124},
    {hid::Digit('6'), '6', '^', 30, 125},
    {hid::Digit('7'), '7', '&', 0, 126},
    {hid::Digit('8'), '8', '*', 0, 127},
    {hid::Digit('9'), '9', '(', 0, 128},
    {hid::Digit('0'), '0', ')', 0, 129},
    {hid::kMinus, '-', '_', 31, 130},
    {hid::kEquals, '=', '+', 0, 131},
    {hid::kLeftBracket, '[', '{', kEsc, 0},
    {hid::kRightBracket, ']', '}', 29, 0},
    {hid::kBackslash, '\\', '|', 28, 0},
    {hid::kSemicolon, ';', ':', 0, 0},
    {hid::kApostrophe, '\'', '"', 0, 0},
    {hid::kGrave, '`', '~', 0, 0},
    {hid::kComma, ',', '<', 0, 0},
    {hid::kPeriod, '.', '>', 0, 0},
    {hid::kSlash, '/', '?', 0, 0},
    {hid::kNonUsBackslash, '\\', '|', 28, 0},
    {hid::kSpace, ' ', ' ', ' ', 0},
    {hid::kReturn, kEnter, kEnter, 10, 0},
    {hid::kBackspace, kBackspace, kBackspace, 127, 0},
    {hid::kEscape, kEsc, kEsc, kEsc, 0},
    {hid::kKeypadDivide, '/', '/', 0, 0},
    {hid::kKeypadMultiply, '*', '*', 0, 0},
    {hid::kKeypadMinus, '-', '-', 0, 0},
    {hid::kKeypadPlus, '+', '+', 0, 0},
    {hid::kKeypadEnter, kEnter, kEnter, 10, 0},
};

// An extended key: its scan code plain, with Shift, with Ctrl and with Alt (0: none).
struct ExtendedKey {
  uint16_t usage;
  uint8_t plain;
  uint8_t shifted;
  uint8_t ctrl;
  uint8_t alt;
};

constexpr ExtendedKey kExtendedKeys[] = {
    {hid::Function(1), 59, 84, 94, 104},
    {hid::Function(2), 60, 85, 95, 105},
    {hid::Function(3), 61, 86, 96, 106},
    {hid::Function(4), 62, 87, 97, 107},
    {hid::Function(5), 63, 88, 98, 108},
    {hid::Function(6), 64, 89, 99, 109},
    {hid::Function(7), 65, 90, 100, 110},
    {hid::Function(8), 66, 91, 101, 111},
    {hid::Function(9), 67, 92, 102, 112},
    {hid::Function(10), 68, 93, 103, 113},
    {hid::Function(12), 134, 136, 138, 140},
    {hid::kHome, 71, 71, 119, 151},
    {hid::kUp, 72, 72, 141, 152},
    {hid::kPageUp, 73, 73, 132, 153},
    {hid::kLeft, 75, 75, 115, 155},
    {hid::kRight, 77, 77, 116, 157},
    {hid::kEnd, 79, 79, 117, 159},
    {hid::kDown, 80, 80, 145, 160},
    {hid::kPageDown, 81, 81, 118, 161},
    {hid::kInsert, 82, 82, 146, 162},
    {hid::kDelete, 83, 83, 147, 163},
};

// A keypad key: its character with Num Lock on, and the extended key it acts as without.
// Shift reverses Num Lock, as on a PC.
struct KeypadKey {
  uint16_t usage;
  uint8_t character;
  uint16_t navigation;  // kNone: none
};

constexpr KeypadKey kKeypadKeys[] = {
    {hid::Keypad('7'), '7', hid::kHome},     {hid::Keypad('8'), '8', hid::kUp},
    {hid::Keypad('9'), '9', hid::kPageUp},   {hid::Keypad('4'), '4', hid::kLeft},
    {hid::Keypad('5'), '5', kNone},          {hid::Keypad('6'), '6', hid::kRight},
    {hid::Keypad('1'), '1', hid::kEnd},      {hid::Keypad('2'), '2', hid::kDown},
    {hid::Keypad('3'), '3', hid::kPageDown}, {hid::Keypad('0'), '0', hid::kInsert},
    {hid::kKeypadPeriod, '.', hid::kDelete},
};

constexpr uint8_t kTabScanCode = 15;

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

KeyTranslation TranslateAscii(const AsciiKey& key, const KeyModifiers& m) {
  if (m.alt) return Extended(key.alt);
  if (m.ctrl) return key.ctrl == 0 ? KeyTranslation{} : Ascii(key.ctrl);
  const bool upper = IsLetter(key) ? (m.shift != m.capsLock) : m.shift;
  return Ascii(upper ? key.shifted : key.plain);
}

KeyTranslation TranslateExtended(const ExtendedKey& key, const KeyModifiers& m) {
  if (m.alt) return Extended(key.alt);
  if (m.ctrl) return Extended(key.ctrl);
  return Extended(m.shift ? key.shifted : key.plain);
}

template <typename Table>
const auto* Find(const Table& table, uint16_t usage) {
  for (const auto& key : table) {
    if (key.usage == usage) return &key;
  }
  return static_cast<decltype(&table[0])>(nullptr);
}

// A keypad key as the extended key it acts as without Num Lock (with Ctrl, always).
KeyTranslation TranslateNavigation(const KeypadKey& key, const KeyModifiers& m) {
  const ExtendedKey* navigation = Find(kExtendedKeys, key.navigation);
  if (navigation == nullptr) return KeyTranslation{};
  return TranslateExtended(*navigation, {false, m.ctrl, false, false, false});
}

std::optional<KeyTranslation> TranslateKeypad(uint16_t usage, const KeyModifiers& m,
                                              uint8_t reported) {
  const KeypadKey* key = Find(kKeypadKeys, usage);
  if (key == nullptr) return std::nullopt;
  if (m.alt) return KeyTranslation{};
  if (m.ctrl) return TranslateNavigation(*key, m);
  if (reported == key->character || m.numLock != m.shift) return Ascii(key->character);
  return TranslateNavigation(*key, m);
}

}  // namespace

KeyTranslation TranslatePhysicalKey(uint16_t usage, KeyModifiers m, uint8_t reported) {
  if (usage == hid::kF11) return {KeyTranslation::Kind::kToggleFullScreen};
  if ((usage == hid::kPause || usage == hid::kScrollLock) && m.ctrl) {
    return {KeyTranslation::Kind::kBreak};
  }
  if (usage == hid::kTab) {
    if (m.alt || m.ctrl) return {};
    return m.shift ? Extended(kTabScanCode) : Ascii(9);
  }
  if (const auto keypad = TranslateKeypad(usage, m, reported)) return *keypad;
  if (const AsciiKey* key = Find(kAsciiKeys, usage)) return TranslateAscii(*key, m);
  if (const ExtendedKey* key = Find(kExtendedKeys, usage)) return TranslateExtended(*key, m);
  return {};
}

}  // namespace himur
