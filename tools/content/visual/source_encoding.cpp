// Recognising the encodings that editors and spreadsheets save Hebrew text in, and the line
// limit that keeps a broken file from being decoded at all.
#include "visual/source_encoding.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "content/content_folder.h"
#include "messages/message.h"
#include "plain/utf8_coding.h"
#include "visual/garbled_hebrew.h"
#include "visual/line_ends.h"

namespace himur::content {
namespace {

using std::literals::string_view_literals::operator""sv;

// Windows-1255 from 0x80 up, a half row of the code page a line; \0 marks the bytes it leaves
// undefined.
constexpr std::u32string_view kWindows1255 =
    U"€\0‚ƒ„…†‡"                                         // 80
    U"ˆ‰\0‹\0\0\0\0"                                     // 88
    U"\0‘’“”•–—"                                         // 90
    U"˜™\0›\0\0\0\0"                                     // 98
    U"\u00A0¡¢£₪¥¦§"                                     // A0
    U"¨©×«¬\u00AD®¯"                                     // A8
    U"°±²³´µ¶·"                                          // B0
    U"¸¹÷»¼½¾¿"                                          // B8
    U"\u05B0\u05B1\u05B2\u05B3\u05B4\u05B5\u05B6\u05B7"  // C0
    U"\u05B8\u05B9\u05BA\u05BB\u05BC\u05BD־\u05BF"       // C8
    U"׀\u05C1\u05C2׃װױײ׳"                                // D0
    U"״\0\0\0\0\0\0\0"                                   // D8
    U"אבגדהוזח"                                          // E0
    U"טיךכלםמן"                                          // E8
    U"נסעףפץצק"                                          // F0
    U"רשת\0\0\u200E\u200F\0"sv;                          // F8
static_assert(kWindows1255.size() == 0x80);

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

// How decoding into UTF-8 ended.
enum class Decoding { kDone, kNotThisEncoding, kTooLarge };

// Room for the text decoded from `units` units of which none gives more than `most` bytes,
// within the largest file the game reads: it is never moved while it grows.
void ReserveDecoded(std::string& text, size_t units, size_t most) {
  text.reserve(std::min(units * most, kMaxContentFileBytes));
}

// Appends `c`, unless the text would pass the largest file the game reads: a text decoded
// from 64 MiB can be three times as large, and no source near that size is a real one.
bool AppendWithin(std::string& text, char32_t c) {
  if (text.size() + 4 > kMaxContentFileBytes) return false;
  AppendUtf8(text, c);
  return true;
}

Decoding DecodeUtf16(std::string_view bytes, Utf16Order order, std::string& text) {
  if (bytes.size() % 2 != 0) return Decoding::kNotThisEncoding;
  ReserveDecoded(text, bytes.size() / 2, 3);  // a pair of units gives 4 bytes
  const auto unitAt = [&](size_t at) -> char32_t {
    const auto b0 = static_cast<unsigned char>(bytes[at]);
    const auto b1 = static_cast<unsigned char>(bytes[at + 1]);
    return order == Utf16Order::kLittleEndian ? b0 | (b1 << 8) : (b0 << 8) | b1;
  };
  for (size_t at = 0; at < bytes.size(); at += 2) {
    const char32_t unit = unitAt(at);
    if (unit >= 0xDC00 && unit <= 0xDFFF) return Decoding::kNotThisEncoding;
    char32_t c = unit;
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      if (at + 4 > bytes.size()) return Decoding::kNotThisEncoding;
      const char32_t low = unitAt(at + 2);
      if (low < 0xDC00 || low > 0xDFFF) return Decoding::kNotThisEncoding;
      c = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
      at += 2;
    }
    if (!AppendWithin(text, c)) return Decoding::kTooLarge;
  }
  return Decoding::kDone;
}

bool IsAsciiLetter(char32_t c) {
  return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}

// Windows-1255 Hebrew holds no undefined byte, at least one Hebrew letter, and no Hebrew
// letter right beside a Latin one: Latin-1 "café" decodes to "cafי", which no one writes.
Decoding DecodeWindows1255(std::string_view bytes, std::string& text) {
  ReserveDecoded(text, bytes.size(), 3);
  bool hebrew = false;
  char32_t before = 0;
  for (const char byte : bytes) {
    const char32_t c = Windows1255Character(static_cast<unsigned char>(byte));
    if (c == 0 && byte != 0) return Decoding::kNotThisEncoding;
    const bool letter = c >= 0x5D0 && c <= 0x5EA;
    const bool beforeLetter = before >= 0x5D0 && before <= 0x5EA;
    if ((letter && IsAsciiLetter(before)) || (beforeLetter && IsAsciiLetter(c))) {
      return Decoding::kNotThisEncoding;
    }
    hebrew = hebrew || letter;
    before = c;
    if (!AppendWithin(text, c)) return Decoding::kTooLarge;
  }
  return hebrew ? Decoding::kDone : Decoding::kNotThisEncoding;
}

Message DecodedTooLarge() {
  return Message(
      "read as UTF-8 its text is larger than {1} MiB, the largest content file the "
      "game reads",
      kMaxContentFileBytes >> 20);
}

Message TooLong(int line) {
  return Message("line {1} is longer than {2} bytes; no text of the game is that long", line,
                 kLongestSourceLine);
}

std::optional<Utf16Order> Utf16ByteOrderMark(std::string_view bytes) {
  if (bytes.starts_with("\xFF\xFE")) return Utf16Order::kLittleEndian;
  if (bytes.starts_with("\xFE\xFF")) return Utf16Order::kBigEndian;
  return std::nullopt;
}

// One error for a file whose Hebrew a wrong encoding garbled, which says how it came about and
// how to save it again; true when there is one.
bool ReportGarbledHebrew(std::string_view utf8, const std::string& file, Diagnostics& diagnostics) {
  const auto garbled = FindGarbledHebrew(utf8);
  if (!garbled) return false;
  const Message how =
      Message("open the original file as UTF-8 and save it as UTF-8 (in Excel: \"CSV UTF-8\")");
  if (garbled->repaired.empty()) {
    diagnostics.Error({file, 0}, Message("its Hebrew is garbled (\"{1}\"): a program read the "
                                         "UTF-8 text as {2} and saved it again; {3}",
                                         garbled->example, garbled->readAs, how));
  } else {
    diagnostics.Error({file, 0},
                      Message("its Hebrew is garbled (\"{1}\" for \"{2}\"): a program "
                              "read the UTF-8 text as {3} and saved it again; {4}",
                              garbled->example, garbled->repaired, garbled->readAs, how));
  }
  return true;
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
    std::string text;
    switch (DecodeUtf16(units, *order, text)) {
      case Decoding::kDone:
        if (ReportGarbledHebrew(text, file, diagnostics)) return {};
        return text;
      case Decoding::kNotThisEncoding:
        diagnostics.Error({file, 0}, Message("not valid UTF-16 after its byte-order mark: save "
                                             "the file as UTF-8"));
        return {};
      case Decoding::kTooLarge:
        diagnostics.Error({file, 0}, DecodedTooLarge());
        return {};
    }
  }
  if (bytes.starts_with(kUtf8ByteOrderMark)) bytes.remove_prefix(kUtf8ByteOrderMark.size());
  if (const int line = FirstOverlongLine(bytes, 1, std::nullopt)) {
    diagnostics.Error({file, line}, TooLong(line));
    return {};
  }
  if (IsUtf8(bytes)) {
    if (ReportGarbledHebrew(bytes, file, diagnostics)) return {};
    if (owned.starts_with(kUtf8ByteOrderMark)) owned.erase(0, kUtf8ByteOrderMark.size());
    return owned;
  }
  std::string text;
  switch (DecodeWindows1255(bytes, text)) {
    case Decoding::kDone:
      diagnostics.Note({file, 0}, Message("not UTF-8; read as Windows-1255 Hebrew (saving it as "
                                          "UTF-8 is safer)"));
      return text;
    case Decoding::kTooLarge:
      diagnostics.Error({file, 0}, DecodedTooLarge());
      return {};
    case Decoding::kNotThisEncoding:
      break;
  }
  diagnostics.Error({file, 0}, Message("not UTF-8: save the file as UTF-8"));
  return {};
}

}  // namespace himur::content
