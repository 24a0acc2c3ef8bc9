// Decoding and encoding of one UTF-8 sequence, shared by the reports' escaping, the screen's
// reading order and the authoring tool's text conversion.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace himur {

// The length of the UTF-8 sequence at `i` with its character in `c`, or 0 when the bytes there
// are not UTF-8 (overlong forms, surrogates and values past U+10FFFF included).
size_t Utf8SequenceAt(std::string_view utf8, size_t i, char32_t& c);

// Appends the UTF-8 bytes of one character.
void AppendUtf8(std::string& out, char32_t c);

}  // namespace himur
