// UTF-8 coding of whole texts: decoding to characters, encoding them, and telling whether
// bytes are UTF-8, for every room from a file's bytes to a cell's text.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace himur::content {

// UTF-8 decoding; nullopt with the byte offset of the first bad sequence in `badAt`.
std::optional<std::u32string> DecodeUtf8(std::string_view utf8, size_t* badAt = nullptr);
std::string EncodeUtf8(std::u32string_view text);
// Appends the UTF-8 bytes of one character.
void AppendUtf8(std::string& out, char32_t c);
// True when `bytes` are UTF-8 through and through (nothing is decoded into memory).
bool IsUtf8(std::string_view bytes);

}  // namespace himur::content
