// Whole texts decoded one sequence at a time by the game's own UTF-8 rule, and encoded back.
#include "plain/utf8_coding.h"

#include "text/utf8.h"

namespace himur::content {

std::optional<std::u32string> DecodeUtf8(std::string_view utf8, size_t* badAt) {
  std::u32string out;
  size_t i = 0;
  while (i < utf8.size()) {
    char32_t c = 0;
    const size_t length = Utf8SequenceAt(utf8, i, c);
    // A length of 0 marks a bad sequence. It has to end the loop, since `i` would never move past
    // it. What was decoded so far is dropped, and `badAt` is written in this case only.
    if (length == 0) {
      if (badAt) *badAt = i;
      return std::nullopt;
    }
    out.push_back(c);
    i += length;
  }
  return out;
}

// Accepts just what DecodeUtf8 accepts, as both step by Utf8SequenceAt; empty input is UTF-8.
bool IsUtf8(std::string_view bytes) {
  char32_t c = 0;
  for (size_t i = 0; i < bytes.size();) {
    const size_t length = Utf8SequenceAt(bytes, i, c);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    // The lead byte carries the high bits and each byte after it six more: U+05D0 gives 0xC0 |
    // 0x17 = 0xD7, then 0x80 | 0x10 = 0x90.
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

std::string EncodeUtf8(std::u32string_view text) {
  std::string out;
  for (const char32_t c : text) AppendUtf8(out, c);
  return out;
}

}  // namespace himur::content
