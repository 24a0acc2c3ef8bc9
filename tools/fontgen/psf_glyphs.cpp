// Build-time tool: turns a PSF1 console font with a Unicode table into the C++ table of the
// game's 8x8 glyphs, indexed by CP862 byte (ASCII 32..126, Hebrew letters 128..154).
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <vector>

namespace {

constexpr uint8_t kPsf1Magic0 = 0x36;
constexpr uint8_t kPsf1Magic1 = 0x04;
constexpr uint8_t kModeHas512 = 0x01;
constexpr uint8_t kModeHasTable = 0x02;
constexpr uint16_t kSequenceEnd = 0xFFFF;
constexpr uint16_t kSequenceStart = 0xFFFE;

// The Unicode code point that each CP862 byte shows, or 0 for bytes without a glyph.
uint32_t CodePointOfByte(int byte) {
  if (byte >= 32 && byte <= 126) return static_cast<uint32_t>(byte);
  if (byte >= 128 && byte <= 154) return 0x05D0u + static_cast<uint32_t>(byte - 128);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: psf_glyphs FONT.psf OUT.cpp\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (data.size() < 4 || data[0] != kPsf1Magic0 || data[1] != kPsf1Magic1) {
    std::cerr << argv[1] << ": not a PSF1 font\n";
    return 1;
  }
  const uint8_t mode = data[2];
  const size_t height = data[3];
  const size_t count = (mode & kModeHas512) ? 512 : 256;
  if (height != 8 || !(mode & kModeHasTable) || data.size() < 4 + count * height) {
    std::cerr << argv[1] << ": need an 8x8 PSF1 font with a Unicode table\n";
    return 1;
  }
  std::map<uint32_t, size_t> glyphOfCodePoint;
  size_t glyph = 0;
  bool inSequence = false;
  for (size_t i = 4 + count * height; i + 1 < data.size() && glyph < count; i += 2) {
    const uint16_t unit = static_cast<uint16_t>(data[i] | (data[i + 1] << 8));
    if (unit == kSequenceEnd) {
      ++glyph;
      inSequence = false;
    } else if (unit == kSequenceStart) {
      inSequence = true;
    } else if (!inSequence) {
      glyphOfCodePoint.emplace(unit, glyph);
    }
  }
  std::ofstream out(argv[2]);
  out << "// Generated from " << argv[1] << " by psf_glyphs; do not edit.\n"
      << "#include \"platform/font.h\"\n\nnamespace himur {\n\n"
      << "const FontTable kFontGlyphs = {{\n";
  for (int byte = 0; byte < 256; ++byte) {
    const uint32_t cp = CodePointOfByte(byte);
    const auto found = cp ? glyphOfCodePoint.find(cp) : glyphOfCodePoint.end();
    if (cp && found == glyphOfCodePoint.end()) {
      std::cerr << argv[1] << ": no glyph for U+" << std::hex << cp << "\n";
      return 1;
    }
    out << "    {" << (found != glyphOfCodePoint.end() ? "true" : "false") << ", {";
    for (size_t row = 0; row < 8; ++row) {
      const unsigned bits = found != glyphOfCodePoint.end() ? data[4 + found->second * 8 + row] : 0;
      out << (row ? ", " : "") << "0x" << std::hex << bits << std::dec;
    }
    out << "}},\n";
  }
  out << "}};\n\n}  // namespace himur\n";
  return out ? 0 : 1;
}
