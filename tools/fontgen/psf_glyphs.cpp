// Build-time tool: turns a PSF1 console font with a Unicode table into the C++ table of the
// game's 8x8 glyphs, indexed by CP862 byte (ASCII 32..126, Hebrew letters, CP862's signs).
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <vector>

#include "text/cp862_table.h"

namespace {

constexpr uint8_t kPsf1Magic0 = 0x36;
constexpr uint8_t kPsf1Magic1 = 0x04;
constexpr uint8_t kModeHas512 = 0x01;
constexpr uint8_t kModeHasTable = 0x02;
constexpr uint16_t kSequenceEnd = 0xFFFF;
constexpr uint16_t kSequenceStart = 0xFFFE;

// The bytes the game cannot do without: printable ASCII and the Hebrew letters alef..tav.
constexpr int kFirstRequired[] = {32, 128};
constexpr int kLastRequired[] = {126, 154};
// Past the letters, the signs of CP862 (0x9B..0xFF) get a glyph where the font has one.
constexpr int kFirstSign = 155;

bool IsRequired(int byte) {
  for (size_t i = 0; i < std::size(kFirstRequired); ++i) {
    if (byte >= kFirstRequired[i] && byte <= kLastRequired[i]) return true;
  }
  return false;
}

bool IsDrawn(int byte) {
  return IsRequired(byte) || byte >= kFirstSign;
}

// The glyph drawn for each character, from the font's Unicode table. A glyph stands first of
// all for the character its entry names first; the later ones are characters it stands in
// for (the single line of box drawing for the double one, the space for the no-break space).
// Only the first counts here, so that a character gets a glyph only where it is drawn as
// itself.
std::map<uint32_t, size_t> GlyphsOfCharacters(const std::vector<uint8_t>& data, size_t table,
                                              size_t count) {
  std::map<uint32_t, size_t> glyphOf;
  size_t glyph = 0;
  bool first = true;
  bool inSequence = false;
  for (size_t i = table; i + 1 < data.size() && glyph < count; i += 2) {
    const uint16_t unit = static_cast<uint16_t>(data[i] | (data[i + 1] << 8));
    if (unit == kSequenceEnd) {
      ++glyph;
      first = true;
      inSequence = false;
    } else if (unit == kSequenceStart) {
      inSequence = true;
    } else if (!inSequence && first) {
      glyphOf.emplace(unit, glyph);
      first = false;
    }
  }
  return glyphOf;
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
  const std::map<uint32_t, size_t> glyphOf = GlyphsOfCharacters(data, 4 + count * height, count);
  std::ofstream out(argv[2]);
  out << "// Generated from " << argv[1] << " by psf_glyphs; do not edit.\n"
      << "#include \"platform/font.h\"\n\nnamespace himur {\n\n"
      << "const FontTable kFontGlyphs = {{\n";
  for (int byte = 0; byte < 256; ++byte) {
    const uint32_t cp = himur::Cp862Character(static_cast<unsigned char>(byte));
    const auto found = IsDrawn(byte) ? glyphOf.find(cp) : glyphOf.end();
    if (IsRequired(byte) && found == glyphOf.end()) {
      std::cerr << argv[1] << ": no glyph for U+" << std::hex << cp << "\n";
      return 1;
    }
    const bool present = found != glyphOf.end();
    out << "    {" << (present ? "true" : "false") << ", {";
    for (size_t row = 0; row < 8; ++row) {
      const unsigned bits = present ? data[4 + found->second * 8 + row] : 0;
      out << (row ? ", " : "") << "0x" << std::hex << bits << std::dec;
    }
    out << "}},\n";
  }
  out << "}};\n\n}  // namespace himur\n";
  return out ? 0 : 1;
}
