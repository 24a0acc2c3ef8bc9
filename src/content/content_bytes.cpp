// The byte rules of the content files' lines: CR or CR LF ends a line, an LF alone is an
// ordinary byte, texts hold at most 255 bytes, numbers are decimal or "$" hexadecimal.
#include "content/content_bytes.h"

#include <algorithm>

namespace himur::content {
namespace {

// The value of a token: an optional sign, then decimal digits or "$" and hex digits; false
// when it is not of that form or does not fit in a signed 32-bit number.
bool ParseToken(std::string_view token, int64_t& value) {
  size_t i = 0;
  bool negative = false;
  if (i < token.size() && (token[i] == '+' || token[i] == '-')) negative = token[i++] == '-';
  int base = 10;
  if (i < token.size() && token[i] == '$') {
    base = 16;
    ++i;
  }
  if (i == token.size()) return false;
  int64_t v = 0;
  for (; i < token.size(); ++i) {
    const char c = token[i];
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    if (digit < 0) return false;
    v = v * base + digit;
    if (v > (int64_t{1} << 31)) return false;  // beyond every 32-bit value; stop growing
  }
  value = negative ? -v : v;
  return value >= INT32_MIN && value <= INT32_MAX;
}

bool IsBlank(char c) {
  return static_cast<unsigned char>(c) <= 32;
}

}  // namespace

std::string_view ReadableContent(std::string_view fileBytes) {
  return fileBytes.substr(0, std::min(fileBytes.find(kCtrlZ), fileBytes.size()));
}

size_t SkipLineFrom(std::string_view content, size_t from) {
  if (from >= content.size()) return content.size();
  // Content lines are short: a plain scan beats a library search's set-up on each line.
  const auto cr = std::find(content.begin() + static_cast<std::ptrdiff_t>(from), content.end(),
                            kCarriageReturn);
  if (cr == content.end()) return content.size();
  size_t next = static_cast<size_t>(cr - content.begin()) + 1;
  if (next < content.size() && content[next] == kLineFeed) ++next;
  return next;
}

TextLine TextLineFrom(std::string_view content, size_t from) {
  TextLine line;
  line.offset = std::min(from, content.size());
  const size_t limit = std::min(content.size(), line.offset + kMaxTextBytes);
  size_t end = line.offset;
  while (end < limit && content[end] != kCarriageReturn) ++end;
  line.length = end - line.offset;
  line.next = SkipLineFrom(content, end);
  return line;
}

NumberLine NumberLineFrom(std::string_view content, size_t from) {
  NumberLine line;
  size_t p = std::min(from, content.size());
  while (p < content.size() && IsBlank(content[p])) ++p;
  line.tokenOffset = p;
  while (p < content.size() && !IsBlank(content[p]) && p - line.tokenOffset < kMaxTokenBytes) ++p;
  line.tokenLength = p - line.tokenOffset;
  line.next = SkipLineFrom(content, p);
  if (line.tokenLength == 0) return line;  // past the end: 0, no failure
  int64_t value = 0;
  if (!ParseToken(content.substr(line.tokenOffset, line.tokenLength), value)) {
    line.problem = NumberProblem::kNotANumber;
  } else if (value < INT16_MIN || value > INT16_MAX) {
    line.problem = NumberProblem::kOutOfRange;
  } else {
    line.value = static_cast<int16_t>(value);
  }
  return line;
}

}  // namespace himur::content
