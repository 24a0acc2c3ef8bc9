// Escaping of report text: printable ASCII passes, and with UTF-8 allowed so do whole
// printable characters; everything else becomes \xNN byte by byte.
#include "text/printable_text.h"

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
  const auto lead = static_cast<unsigned char>(bytes[at]);
  size_t length = 0;
  char32_t c = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    c = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    c = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    c = lead & 0x07;
  } else {
    return 0;
  }
  if (at + length > bytes.size()) return 0;
  for (size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(bytes[at + k]);
    if ((next & 0xC0) != 0x80) return 0;
    c = (c << 6) | (next & 0x3F);
  }
  const bool overlong = (length == 3 && c < 0x800) || (length == 4 && c < 0x10000);
  if (overlong || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF || IsInvisible(c)) return 0;
  return length;
}

}  // namespace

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
