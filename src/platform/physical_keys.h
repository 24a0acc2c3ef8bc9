// The keys of a US PC keyboard by their USB HID usage IDs (usage page 7, the numbers SDL's
// scancodes and a browser's KeyboardEvent.code name), and the bytes a PC BIOS hands out for them.
#pragma once

#include <array>
#include <cstdint>

namespace himur {

// USB HID keyboard usage IDs of the keys the tables know.
namespace hid {
inline constexpr uint16_t kA = 0x04;  // the letters run to kZ = 0x1D in alphabetical order
inline constexpr uint16_t kZ = 0x1D;
inline constexpr uint16_t k1 = 0x1E;  // the digit row runs 1..9, then 0
inline constexpr uint16_t k0 = 0x27;
inline constexpr uint16_t kReturn = 0x28;
inline constexpr uint16_t kEscape = 0x29;
inline constexpr uint16_t kBackspace = 0x2A;
inline constexpr uint16_t kTab = 0x2B;
inline constexpr uint16_t kSpace = 0x2C;
inline constexpr uint16_t kMinus = 0x2D;
inline constexpr uint16_t kEquals = 0x2E;
inline constexpr uint16_t kLeftBracket = 0x2F;
inline constexpr uint16_t kRightBracket = 0x30;
inline constexpr uint16_t kBackslash = 0x31;
inline constexpr uint16_t kSemicolon = 0x33;
inline constexpr uint16_t kApostrophe = 0x34;
inline constexpr uint16_t kGrave = 0x35;
inline constexpr uint16_t kComma = 0x36;
inline constexpr uint16_t kPeriod = 0x37;
inline constexpr uint16_t kSlash = 0x38;
inline constexpr uint16_t kCapsLock = 0x39;
inline constexpr uint16_t kF1 = 0x3A;  // F1..F12 in order
inline constexpr uint16_t kF10 = 0x43;
inline constexpr uint16_t kF11 = 0x44;
inline constexpr uint16_t kF12 = 0x45;
inline constexpr uint16_t kScrollLock = 0x47;
inline constexpr uint16_t kPause = 0x48;
inline constexpr uint16_t kInsert = 0x49;
inline constexpr uint16_t kHome = 0x4A;
inline constexpr uint16_t kPageUp = 0x4B;
inline constexpr uint16_t kDelete = 0x4C;
inline constexpr uint16_t kEnd = 0x4D;
inline constexpr uint16_t kPageDown = 0x4E;
inline constexpr uint16_t kRight = 0x4F;
inline constexpr uint16_t kLeft = 0x50;
inline constexpr uint16_t kDown = 0x51;
inline constexpr uint16_t kUp = 0x52;
inline constexpr uint16_t kNumLock = 0x53;
inline constexpr uint16_t kKeypadDivide = 0x54;
inline constexpr uint16_t kKeypadMultiply = 0x55;
inline constexpr uint16_t kKeypadMinus = 0x56;
inline constexpr uint16_t kKeypadPlus = 0x57;
inline constexpr uint16_t kKeypadEnter = 0x58;
inline constexpr uint16_t kKeypad1 = 0x59;  // keypad 1..9 in order, then 0
inline constexpr uint16_t kKeypad0 = 0x62;
inline constexpr uint16_t kKeypadPeriod = 0x63;
inline constexpr uint16_t kNonUsBackslash = 0x64;
inline constexpr uint16_t kLeftShift = 0xE1;

constexpr uint16_t Letter(char lower) {
  return static_cast<uint16_t>(kA + (lower - 'a'));
}
// '1'..'9' and '0' on the digit row.
constexpr uint16_t Digit(char digit) {
  return static_cast<uint16_t>(digit == '0' ? k0 : k1 + (digit - '1'));
}
constexpr uint16_t Keypad(char digit) {
  return static_cast<uint16_t>(digit == '0' ? kKeypad0 : kKeypad1 + (digit - '1'));
}
// F1..F12.
constexpr uint16_t Function(int number) {
  return static_cast<uint16_t>(kF1 + number - 1);
}
}  // namespace hid

struct KeyModifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool capsLock = false;
  bool numLock = false;
};

struct KeyTranslation {
  enum class Kind { kNothing, kBytes, kToggleFullScreen, kBreak };
  Kind kind = Kind::kNothing;
  uint8_t count = 0;  // 1 for an ASCII key, 2 for an extended key (0, then its scan code)
  std::array<uint8_t, 2> bytes{};

  friend bool operator==(const KeyTranslation&, const KeyTranslation&) = default;
};

// A pure function of the physical key and the modifier state of its key-down event.
// `reported` is the character the system says the key types (0: not said): a keypad key
// reported as its own character (a digit, the point) types it whatever Num Lock reads, since
// some systems report Num Lock off while the keypad types digits.
KeyTranslation TranslatePhysicalKey(uint16_t usage, KeyModifiers modifiers, uint8_t reported = 0);

}  // namespace himur
