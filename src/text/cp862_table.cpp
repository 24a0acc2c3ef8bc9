// The upper half of CP862 as IBM defines it (and GNU iconv converts it): the Hebrew letters
// in alphabetical order, then the signs, box drawing and Greek letters of the PC; the lower
// half is ASCII with its control characters.
#include "text/cp862_table.h"

#include <string_view>

namespace himur {
namespace {

constexpr unsigned char kAlef = 0x80;
constexpr unsigned char kTav = 0x9A;
constexpr char32_t kFirstLetter = U'\u05D0';  // alef

// 0x9B to 0xFF, a row of the code page a line.
constexpr std::u32string_view kAfterTheLetters =
    U"¢£¥₧ƒ"                   // 9B
    U"áíóúñÑªº¿⌐¬½¼¡«»"        // A0
    U"░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"        // B0
    U"└┴┬├─┼╞╟╚╔╩╦╠═╬╧"        // C0
    U"╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"        // D0
    U"αßΓπΣσµτΦΘΩδ∞φε∩"        // E0
    U"≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0";  // F0
static_assert(kAfterTheLetters.size() == 0x100 - kTav - 1);

}  // namespace

char32_t Cp862Character(unsigned char byte) {
  if (byte < kAlef) return byte;
  if (byte <= kTav) return kFirstLetter + (byte - kAlef);
  return kAfterTheLetters[byte - kTav - 1];
}

std::optional<unsigned char> Cp862Byte(char32_t c) {
  if (c < kAlef) return static_cast<unsigned char>(c);
  if (c >= kFirstLetter && c <= kFirstLetter + (kTav - kAlef)) {
    return static_cast<unsigned char>(kAlef + (c - kFirstLetter));
  }
  const size_t at = kAfterTheLetters.find(c);
  if (at == std::u32string_view::npos) return std::nullopt;
  return static_cast<unsigned char>(kTav + 1 + at);
}

}  // namespace himur
