// What each character is to the ordering of a line: a Hebrew letter, the left-to-right
// matter a run is made of (digits, Latin letters, the letters and numbers of CP862 such as
// π and ²), a sign that clings to a run's edge (-5, 10%, C++), a bracket, or neither.
#pragma once

#include <cstddef>
#include <string_view>

namespace himur {

bool IsHebrewLetter(char32_t c);
// Digits, ASCII letters and the left-to-right letters and number signs of CP862's upper
// half (á ñ ß µ π ª º ƒ ⁿ ² ½ ¼): what a reader reads left to right inside Hebrew.
bool IsLeftToRightCore(char32_t c);
// + - ± √ % ° $ # £ ¥ ¢: a sign that belongs to the number or word it touches ("-5", "√9",
// "10%", "20°", "C++"), unless its other side touches a Hebrew letter ("ל-7", "ה-DNA").
bool IsClingingSign(char32_t c);
bool IsOpeningBracket(char32_t c);
bool IsClosingBracket(char32_t c);
// The closing bracket of an opening one: ")" for "(".
char32_t ClosingBracketOf(char32_t opening);

// Whether the bracket at `at` is matched inside `text`: an opening one by a closing one
// before `end`, a closing one by an opening one from `begin` on. Brackets pair as they nest;
// a closing bracket of another kind than the last one open pairs with nothing.
bool OpeningIsClosedBefore(std::u32string_view text, size_t at, size_t end);
bool ClosingIsOpenedFrom(std::u32string_view text, size_t begin, size_t at);

}  // namespace himur
