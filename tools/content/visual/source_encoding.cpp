// Recognising the encodings that editors and spreadsheets save Hebrew text in, and the line
// limit that keeps a broken file from being decoded at all.
#include "visual/source_encoding.h"

#include <optional>
#include <string_view>

#include "messages/message.h"
#include "visual/line_ends.h"
#include "visual/visual_text.h"

namespace himur::content {
namespace {

// Windows-1255 from 0x80 up; 0 marks the bytes the code page leaves undefined.
constexpr char32_t kWindows1255[128] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x02C6, 0x2030, 0,      0x2039, 0,      0,      0,      0,       // 88
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x02DC, 0x2122, 0,      0x203A, 0,      0,      0,      0,       // 98
    0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x20AA, 0x00A5, 0x00A6, 0x00A7,  // A0
    0x00A8, 0x00A9, 0x00D7, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF,  // A8
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x00B8, 0x00B9, 0x00F7, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF,  // B8
    0x05B0, 0x05B1, 0x05B2, 0x05B3, 0x05B4, 0x05B5, 0x05B6, 0x05B7,  // C0
    0x05B8, 0x05B9, 0x05BA, 0x05BB, 0x05BC, 0x05BD, 0x05BE, 0x05BF,  // C8
    0x05C0, 0x05C1, 0x05C2, 0x05C3, 0x05F0, 0x05F1, 0x05F2, 0x05F3,  // D0
    0x05F4, 0,      0,      0,      0,      0,      0,      0,       // D8
    0x05D0, 0x05D1, 0x05D2, 0x05D3, 0x05D4, 0x05D5, 0x05D6, 0x05D7,  // E0
    0x05D8, 0x05D9, 0x05DA, 0x05DB, 0x05DC, 0x05DD, 0x05DE, 0x05DF,  // E8
    0x05E0, 0x05E1, 0x05E2, 0x05E3, 0x05E4, 0x05E5, 0x05E6, 0x05E7,  // F0
    0x05E8, 0x05E9, 0x05EA, 0,      0,      0x200E, 0x200F, 0,       // F8
};

enum class Utf16Order { kLittleEndian, kBigEndian };

// The first line (1-based) longer than kLongestSourceLine units of `unit` bytes, or 0.
int FirstOverlongLine(std::string_view bytes, size_t unit, std::optional<Utf16Order> order) {
  const auto codeAt = [&](size_t i) -> unsigned {
    const auto b0 = static_cast<unsigned char>(bytes[i * unit]);
    if (unit == 1) return b0;
    const auto b1 = static_cast<unsigned char>(bytes[i * unit + 1]);
    return order == Utf16Order::kLittleEndian ? b0 | (b1 << 8) : (b0 << 8) | b1;
  };
  const size_t count = bytes.size() / unit;
  int line = 1;
  for (size_t at = 0; at < count; ++line) {
    const LineEnd end = FindLineEnd(at, count, codeAt);
    if (end.end - at > kLongestSourceLine / unit) return line;
    at = end.next;
  }
  return 0;
}

std::optional<std::string> DecodeUtf16(std::string_view bytes, Utf16Order order) {
  if (bytes.size() % 2 != 0) return std::nullopt;
  std::u32string text;
  const auto unitAt = [&](size_t at) -> char32_t {
    const auto b0 = static_cast<unsigned char>(bytes[at]);
    const auto b1 = static_cast<unsigned char>(bytes[at + 1]);
    return order == Utf16Order::kLittleEndian ? b0 | (b1 << 8) : (b0 << 8) | b1;
  };
  for (size_t at = 0; at < bytes.size(); at += 2) {
    const char32_t unit = unitAt(at);
    if (unit >= 0xDC00 && unit <= 0xDFFF) return std::nullopt;
    if (unit < 0xD800 || unit > 0xDBFF) {
      text.push_back(unit);
      continue;
    }
    if (at + 4 > bytes.size()) return std::nullopt;
    const char32_t low = unitAt(at + 2);
    if (low < 0xDC00 || low > 0xDFFF) return std::nullopt;
    text.push_back(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
    at += 2;
  }
  return EncodeUtf8(text);
}

bool IsAsciiLetter(char32_t c) {
  return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}

// Windows-1255 Hebrew holds no undefined byte, at least one Hebrew letter, and no Hebrew
// letter right beside a Latin one: Latin-1 "café" decodes to "cafי", which no one writes.
std::optional<std::string> DecodeWindows1255(std::string_view bytes) {
  std::u32string text;
  bool hebrew = false;
  for (const char byte : bytes) {
    const char32_t c = Windows1255Character(static_cast<unsigned char>(byte));
    if (c == 0 && byte != 0) return std::nullopt;
    const bool letter = c >= 0x5D0 && c <= 0x5EA;
    if (!text.empty()) {
      const char32_t before = text.back();
      const bool beforeLetter = before >= 0x5D0 && before <= 0x5EA;
      if ((letter && IsAsciiLetter(before)) || (beforeLetter && IsAsciiLetter(c))) {
        return std::nullopt;
      }
    }
    hebrew = hebrew || letter;
    text.push_back(c);
  }
  if (!hebrew) return std::nullopt;
  return EncodeUtf8(text);
}

std::string TooLong(int line) {
  return Message("line {1} is longer than {2} bytes; no text of the game is that long", line,
                 kLongestSourceLine);
}

std::optional<Utf16Order> Utf16ByteOrderMark(std::string_view bytes) {
  if (bytes.starts_with("\xFF\xFE")) return Utf16Order::kLittleEndian;
  if (bytes.starts_with("\xFE\xFF")) return Utf16Order::kBigEndian;
  return std::nullopt;
}

}  // namespace

char32_t Windows1255Character(unsigned char byte) {
  return byte < 0x80 ? byte : kWindows1255[byte - 0x80];
}

// Decodes in place where the bytes are UTF-8 already, so that a large file is held only once.
std::string DecodeSourceBytes(std::string owned, const std::string& file,
                              Diagnostics& diagnostics) {
  std::string_view bytes = owned;
  if (const auto order = Utf16ByteOrderMark(bytes)) {
    const std::string_view units = bytes.substr(2);
    if (const int line = FirstOverlongLine(units, 2, order)) {
      diagnostics.Error({file, line}, TooLong(line));
      return {};
    }
    auto text = DecodeUtf16(units, *order);
    if (!text) {
      diagnostics.Error(
          {file, 0}, Message("not valid UTF-16 after its byte-order mark: save the file as UTF-8"));
      return {};
    }
    return std::move(*text);
  }
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  if (const int line = FirstOverlongLine(bytes, 1, std::nullopt)) {
    diagnostics.Error({file, line}, TooLong(line));
    return {};
  }
  if (IsUtf8(bytes)) {
    if (owned.starts_with("\xEF\xBB\xBF")) owned.erase(0, 3);
    return owned;
  }
  if (auto text = DecodeWindows1255(bytes)) {
    diagnostics.Note(
        {file, 0}, Message("not UTF-8; read as Windows-1255 Hebrew (saving it as UTF-8 is safer)"));
    return std::move(*text);
  }
  diagnostics.Error({file, 0}, Message("not UTF-8: save the file as UTF-8"));
  return {};
}

}  // namespace himur::content
