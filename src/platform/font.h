// The game's one 8x8 font: a glyph per CP862 byte, embedded at build time from the system's
// Hebrew VGA console font. Bytes without a glyph draw nothing.
#pragma once

#include <array>
#include <cstdint>

namespace himur {

struct Glyph {
  bool present;
  std::array<uint8_t, 8> rows;  // top row first; the high bit is the leftmost pixel
};

using FontTable = std::array<Glyph, 256>;

extern const FontTable kFontGlyphs;

}  // namespace himur
