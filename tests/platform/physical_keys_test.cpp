// The US PC keyboard tables, case by case: physical keys (USB usages) with their modifiers
// and the BIOS bytes they must give.
#include "platform/physical_keys.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/key_codes.h"

namespace himur {
namespace {

struct KeyCase {
  const char* name;
  uint16_t usage;
  KeyModifiers modifiers;
  std::vector<uint8_t> bytes;  // empty: nothing reaches the game
};

std::vector<uint8_t> BytesOf(const KeyTranslation& t) {
  if (t.kind != KeyTranslation::Kind::kBytes) return {};
  return {t.bytes.begin(), t.bytes.begin() + t.count};
}

const KeyCase kCases[] = {
    {"t", hid::Letter('t'), {}, {'t'}},
    {"Shift+t", hid::Letter('t'), {.shift = true}, {'T'}},
    {"Caps Lock t", hid::Letter('t'), {.capsLock = true}, {'T'}},
    {"Caps Lock Shift+t", hid::Letter('t'), {.shift = true, .capsLock = true}, {'t'}},
    {"Caps Lock leaves digits", hid::Digit('1'), {.capsLock = true}, {'1'}},
    {"Shift+1", hid::Digit('1'), {.shift = true}, {'!'}},
    {"0", hid::Digit('0'), {}, {'0'}},
    {"Shift+comma", hid::kComma, {.shift = true}, {'<'}},
    {"slash", hid::kSlash, {}, {'/'}},
    {"Shift+semicolon", hid::kSemicolon, {.shift = true}, {':'}},
    {"Num Lock does not touch letters", hid::Letter('f'), {.numLock = true}, {'f'}},
    {"Ctrl+a", hid::Letter('a'), {.ctrl = true}, {1}},
    {"Ctrl+z", hid::Letter('z'), {.ctrl = true}, {26}},
    {"Ctrl+Shift+c", hid::Letter('c'), {.shift = true, .ctrl = true}, {3}},
    {"Enter", hid::kReturn, {}, {kEnter}},
    {"keypad Enter", hid::kKeypadEnter, {}, {kEnter}},
    {"Backspace", hid::kBackspace, {}, {kBackspace}},
    {"Esc", hid::kEscape, {}, {kEsc}},
    {"Tab", hid::kTab, {}, {9}},
    {"Shift+Tab", hid::kTab, {.shift = true}, {0, 15}},
    {"space", hid::kSpace, {}, {32}},
    {"F1", hid::Function(1), {}, {0, 59}},
    {"F10", hid::Function(10), {}, {0, 68}},
    {"F12", hid::Function(12), {}, {0, 134}},
    {"Shift+F1", hid::Function(1), {.shift = true}, {0, 84}},
    {"Shift+F10", hid::Function(10), {.shift = true}, {0, 93}},
    {"Ctrl+F1", hid::Function(1), {.ctrl = true}, {0, 94}},
    {"Ctrl+F9", hid::Function(9), {.ctrl = true}, {0, 102}},
    {"Alt+F1", hid::Function(1), {.alt = true}, {0, 104}},
    {"Alt+F10", hid::Function(10), {.alt = true}, {0, 113}},
    {"Home", hid::kHome, {}, {0, 71}},
    {"Up", hid::kUp, {}, {0, 72}},
    {"PgUp", hid::kPageUp, {}, {0, 73}},
    {"Left", hid::kLeft, {}, {0, 75}},
    {"Shift+Left", hid::kLeft, {.shift = true}, {0, 75}},
    {"Right", hid::kRight, {}, {0, 77}},
    {"End", hid::kEnd, {}, {0, 79}},
    {"Down", hid::kDown, {}, {0, 80}},
    {"PgDn", hid::kPageDown, {}, {0, 81}},
    {"Ins", hid::kInsert, {}, {0, 82}},
    {"Del", hid::kDelete, {}, {0, 83}},
    {"Alt+x", hid::Letter('x'), {.alt = true}, {0, 45}},
    {"Alt+q", hid::Letter('q'), {.alt = true}, {0, 16}},
    {"Alt+Shift+m", hid::Letter('m'), {.shift = true, .alt = true}, {0, 50}},
    {"Alt+1", hid::Digit('1'), {.alt = true}, {0, 120}},
    {"Alt+0", hid::Digit('0'), {.alt = true}, {0, 129}},
    {"keypad 7 with Num Lock", hid::Keypad('7'), {.numLock = true}, {'7'}},
    {"keypad 0 with Num Lock", hid::Keypad('0'), {.numLock = true}, {'0'}},
    {"keypad point with Num Lock", hid::kKeypadPeriod, {.numLock = true}, {'.'}},
    {"keypad 4 without Num Lock is Left", hid::Keypad('4'), {}, {0, 75}},
    {"keypad 1 without Num Lock is End", hid::Keypad('1'), {}, {0, 79}},
    {"Shift reverses Num Lock", hid::Keypad('8'), {.shift = true, .numLock = true}, {0, 72}},
    {"Shift+keypad 8 without Num Lock", hid::Keypad('8'), {.shift = true}, {'8'}},
    {"keypad 5 without Num Lock", hid::Keypad('5'), {}, {}},
    {"keypad plus", hid::kKeypadPlus, {}, {'+'}},
    {"Shift alone", hid::kLeftShift, {.shift = true}, {}},
    {"Caps Lock key", hid::kCapsLock, {}, {}},
    {"Ctrl+1 has no code", hid::Digit('1'), {.ctrl = true}, {}},
    {"F11 is the window's own", hid::kF11, {}, {}},
    {"Shift+F11 is the window's own", hid::kF11, {.shift = true}, {}},
};

// The bytes the game reads by name are those of a PC keyboard.
TEST(PhysicalKeys, NamedKeysAreThePcKeyboardsBytes) {
  EXPECT_EQ(kBackspace, 8);
  EXPECT_EQ(kEnter, 13);
  EXPECT_EQ(kEsc, 27);
}

TEST(PhysicalKeys, GiveTheBiosBytesOfAUsKeyboard) {
  for (const KeyCase& c : kCases) {
    EXPECT_EQ(BytesOf(TranslatePhysicalKey(c.usage, c.modifiers)), c.bytes) << c.name;
  }
}

// A keypad key the system reports as its own character types it whatever Num Lock reads; a
// navigation key reported, or another character, leaves the Num Lock rule in force.
struct ReportedCase {
  const char* name;
  uint16_t usage;
  KeyModifiers modifiers;
  uint8_t reported;
  std::vector<uint8_t> bytes;
};

const ReportedCase kReportedCases[] = {
    {"keypad 1 reported as 1, Num Lock off", hid::Keypad('1'), {}, '1', {'1'}},
    {"keypad 0 reported as 0, Num Lock off", hid::Keypad('0'), {}, '0', {'0'}},
    {"keypad 5 reported as 5, Num Lock off", hid::Keypad('5'), {}, '5', {'5'}},
    {"keypad point reported as a point", hid::kKeypadPeriod, {}, '.', {'.'}},
    {"Shift+keypad 8 reported as 8",
     hid::Keypad('8'),
     {.shift = true, .numLock = true},
     '8',
     {'8'}},
    {"keypad 1 reported as End", hid::Keypad('1'), {}, 0, {0, 79}},
    {"keypad point reported as a comma", hid::kKeypadPeriod, {}, ',', {0, 83}},
    {"keypad 2 reported as another digit", hid::Keypad('2'), {}, '8', {0, 80}},
    {"Ctrl+keypad 7 reported as 7 stays Ctrl+Home",
     hid::Keypad('7'),
     {.ctrl = true},
     '7',
     {0, 119}},
    {"Alt+keypad 3 reported as 3 gives nothing", hid::Keypad('3'), {.alt = true}, '3', {}},
    {"a digit-row key reported as a digit is as before",
     hid::Digit('4'),
     {.shift = true},
     '4',
     {'$'}},
};

TEST(PhysicalKeys, KeypadKeysTypeTheCharacterTheSystemReports) {
  for (const ReportedCase& c : kReportedCases) {
    EXPECT_EQ(BytesOf(TranslatePhysicalKey(c.usage, c.modifiers, c.reported)), c.bytes) << c.name;
  }
}

TEST(PhysicalKeys, WindowKeysAreNotKeyBytes) {
  using Kind = KeyTranslation::Kind;
  EXPECT_EQ(TranslatePhysicalKey(hid::kF11, {}).kind, Kind::kToggleFullScreen);
  EXPECT_EQ(TranslatePhysicalKey(hid::kPause, {.ctrl = true}).kind, Kind::kBreak);
  EXPECT_EQ(TranslatePhysicalKey(hid::kScrollLock, {.ctrl = true}).kind, Kind::kBreak);
  EXPECT_EQ(TranslatePhysicalKey(hid::kPause, {}).kind, Kind::kNothing);
}

}  // namespace
}  // namespace himur
