// Compile-time conversion of the game's built-in texts from UTF-8 source literals, written in
// stored (visual) order, to their CP862 bytes: Hebrew letters U+05D0..U+05EA to 0x80..0x9A.
#pragma once

#include <string_view>

#include "text/hebrew_text.h"

namespace himur {

consteval HebrewText Cp862(std::string_view utf8) {
  HebrewText text;
  for (size_t i = 0; i < utf8.size(); ++i) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    if (byte < 0x80) {
      const char c = static_cast<char>(byte);
      text.Append(std::string_view(&c, 1));
      continue;
    }
    // Only the Hebrew letters are allowed beyond ASCII: 0xD7 0x90..0xAA.
    if (byte != 0xD7 || i + 1 >= utf8.size()) throw "not a CP862 Hebrew letter";
    const auto next = static_cast<unsigned char>(utf8[++i]);
    if (next < 0x90 || next > 0xAA) throw "not a CP862 Hebrew letter";
    const char c = static_cast<char>(0x80 + (next - 0x90));
    text.Append(std::string_view(&c, 1));
  }
  return text;
}

}  // namespace himur
