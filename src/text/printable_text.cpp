// Escaping of report text: printable ASCII passes, and with UTF-8 allowed so do whole
// printable characters; everything else becomes \xNN byte by byte.
#include "text/printable_text.h"

#include "text/utf8.h"

namespace himur {
namespace {

// Characters that are not control bytes yet change how a terminal lays out or orders a line.
struct CodeRange {
  char32_t first;
  char32_t last;
};
constexpr CodeRange kInvisibleRanges[] = {
    {0x0080, 0x009F},  // C1 controls (0x9B is CSI on some terminals)
    {0x061C, 0x061C},  // Arabic letter mark
    {0x200E, 0x200F},  // left-to-right and right-to-left marks
    {0x2028, 0x2029},  // line and paragraph separators
    {0x202A, 0x202E},  // bidi embeddings and overrides
    {0x2066, 0x2069},  // bidi isolates
    {0xFEFF, 0xFEFF},  // byte-order mark
};

bool IsInvisible(char32_t c) {
  for (const auto& range : kInvisibleRanges) {
    if (c >= range.first && c <= range.last) return true;
  }
  return false;
}

void AppendEscaped(std::string& out, unsigned char byte) {
  constexpr char kHex[] = "0123456789ABCDEF";
  out += "\\x";
  out += kHex[byte >> 4];
  out += kHex[byte & 0xF];
}

// The length of the well-formed UTF-8 sequence of a printable character at `at`, or 0.
size_t PrintableSequenceLength(std::string_view bytes, size_t at) {
  char32_t c = 0;
  const size_t length = Utf8SequenceAt(bytes, at, c);
  return length > 1 && !IsInvisible(c) ? length : 0;
}

}  // namespace

std::string EscapeLayoutControls(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    char32_t c = 0;
    const size_t length = Utf8SequenceAt(text, i, c);
    if (length > 1 && IsInvisible(c)) {
      for (size_t k = 0; k < length; ++k)
        AppendEscaped(out, static_cast<unsigned char>(text[i + k]));
      i += length;
    } else {
      out += text[i];
      ++i;
    }
  }
  return out;
}

std::string EscapeForReport(std::string_view bytes, bool allowUtf8) {
  std::string out;
  out.reserve(bytes.size());
  size_t i = 0;
  while (i < bytes.size()) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
      out += static_cast<char>(byte);
      ++i;
      continue;
    }
    const size_t length = (allowUtf8 && byte >= 0x80) ? PrintableSequenceLength(bytes, i) : 0;
    if (length > 0) {
      out.append(bytes.substr(i, length));
      i += length;
    } else {
      AppendEscaped(out, byte);
      ++i;
    }
  }
  return out;
}

}  // namespace himur
