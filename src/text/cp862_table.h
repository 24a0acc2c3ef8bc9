// The CP862 code page, byte by byte: ASCII below 0x80, the Hebrew letters alef..tav at
// 0x80..0x9A, the IBM PC's signs and box drawing above. One table for every build, since not
// every C library's converter knows CP862.
#pragma once

#include <optional>

namespace himur {

// The Unicode character of a CP862 byte.
char32_t Cp862Character(unsigned char byte);

// The CP862 byte of a character, or nullopt where the code page has none.
std::optional<unsigned char> Cp862Byte(char32_t c);

}  // namespace himur
