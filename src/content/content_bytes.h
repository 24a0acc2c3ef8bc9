// The byte rules of the content files' lines, as pure functions over the bytes held in
// memory: where a line ends, what a text line and a number line read as.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "text/hebrew_text.h"

namespace himur::content {

inline constexpr char kCarriageReturn = 13;
inline constexpr char kLineFeed = 10;
inline constexpr char kCtrlZ = 26;
inline constexpr size_t kMaxTextBytes = HebrewText::kCapacity;
inline constexpr size_t kMaxTokenBytes = 32;

// The readable content of a file's bytes: everything before the first Ctrl-Z.
std::string_view ReadableContent(std::string_view fileBytes);

// The position after the line that `from` lies in and its line end (CR, or CR LF); the end
// of the content when no CR follows.
size_t SkipLineFrom(std::string_view content, size_t from);

struct TextLine {
  size_t offset = 0;  // the text is content[offset, offset + length)
  size_t length = 0;
  size_t next = 0;  // the position after the line
};
TextLine TextLineFrom(std::string_view content, size_t from);

enum class NumberProblem : uint8_t { kNone, kNotANumber, kOutOfRange };

struct NumberLine {
  int16_t value = 0;
  NumberProblem problem = NumberProblem::kNone;
  size_t tokenOffset = 0;  // the token is content[tokenOffset, tokenOffset + tokenLength)
  size_t tokenLength = 0;
  size_t next = 0;  // the position after the line (meaningful without a problem)
};
NumberLine NumberLineFrom(std::string_view content, size_t from);

}  // namespace himur::content
