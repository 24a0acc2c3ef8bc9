// How a reader reads a line of the game's screen: from right to left, with every stretch of
// digits, Latin letters and the signs between them read left to right where it stands. Found
// in the visual line alone, without the rules that ordered it, so that a line ordered wrongly
// reads wrongly.
#pragma once

#include <string>
#include <string_view>

namespace himur {

// Visual order (the first character leftmost) -> reading order. A line without a Hebrew letter
// is read left to right as it stands. Otherwise the reader goes from right to left: brackets
// and other mirrored signs read as facing the way of reading, and every left-to-right stretch
// reads left to right: from a digit or letter to the last one before the next Hebrew letter,
// with the brackets it opens or closes and the signs that touch it (not those whose other side
// touches a Hebrew letter). Numbers standing as a plain bidi algorithm places a list ("8 ,5 ,3",
// a space and a comma between them) are read one by one from the right: "3, 5, 8".
std::u32string ScreenReading(std::u32string_view visual);

// The character a mirrored sign of CP862 shows as in right-to-left text: ")" for "(".
char32_t Mirrored(char32_t c);

// A line of the game's screen, CP862 bytes in visual order, as UTF-8 in reading order.
std::string ScreenReadingUtf8(std::string_view cp862);

}  // namespace himur
