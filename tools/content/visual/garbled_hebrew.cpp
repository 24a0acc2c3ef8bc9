// Finding garbled Hebrew by its mark: a Hebrew letter in UTF-8 is the byte D7 and a byte of
// 80..AA; read as Windows-1252 the D7 is "×", read as Windows-1255 it is the geresh "׳",
// and the second byte becomes a sign of the upper half of that code page.
#include "visual/garbled_hebrew.h"

#include <array>
#include <vector>

#include "plain/utf8_coding.h"
#include "visual/source_encoding.h"

namespace himur::content {
namespace {

using std::literals::string_view_literals::operator""sv;

// Windows-1252 from 0x80 to 0x9F (above, it is Latin-1); \0 where it has no character, which
// Windows reads as the control of the same number.
constexpr std::u32string_view kWindows1252Low =
    U"€\0‚ƒ„…†‡ˆ‰Š‹Œ\0Ž\0"
    U"\0‘’“”•–—˜™š›œ\0žŸ"sv;
static_assert(kWindows1252Low.size() == 0x20);

// The lead byte of a Hebrew letter in UTF-8, and the range of the byte after it for the
// letters and the points and signs before them.
constexpr unsigned char kHebrewLead = 0xD7;
constexpr unsigned char kFirstTrail = 0x80;
constexpr unsigned char kLastTrail = 0xAA;

struct CodePage {
  const char* name;
  char32_t (*character)(unsigned char byte);  // 0 where the code page has none
};

char32_t Windows1252Character(unsigned char byte) {
  if (byte < 0x80 || byte >= 0xA0) return byte;
  const char32_t c = kWindows1252Low[byte - 0x80];
  return c == 0 ? byte : c;
}

constexpr CodePage kCodePages[] = {
    {"Windows-1252", Windows1252Character},
    {"Windows-1255", Windows1255Character},
};

// The byte a character of the code page stands for, or nullopt.
std::optional<unsigned char> ByteOf(const CodePage& page, char32_t c) {
  for (unsigned byte = 0; byte < 0x100; ++byte) {
    if (page.character(static_cast<unsigned char>(byte)) == c) return byte;
  }
  return std::nullopt;
}

// True for the character a code page shows for the second byte of a Hebrew letter; a byte
// that the code page lacks may have been kept as a control, replaced, or dropped (then the
// next lead follows at once).
bool IsTrail(const CodePage& page, char32_t c, char32_t lead) {
  if (c == lead || c == 0xFFFD || (c >= 0x80 && c < 0xA0)) return true;
  const auto byte = ByteOf(page, c);
  return byte && *byte >= kFirstTrail && *byte <= kLastTrail;
}

bool IsHebrewLetter(char32_t c) {
  return c >= 0x5D0 && c <= 0x5EA;
}

bool EndsWord(char32_t c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ',' || c == ';' || c == '"';
}

// The word from `at`: its characters up to a space or a separator, at most a dozen.
std::u32string WordAt(const std::u32string& text, size_t at) {
  constexpr size_t kLongest = 12;
  std::u32string word;
  for (; at < text.size() && !EndsWord(text[at]) && word.size() < kLongest; ++at) {
    word += text[at];
  }
  return word;
}

// The word's UTF-8 bytes taken back through the code page, when every character maps to a
// byte and the bytes are UTF-8 again.
std::string Repaired(const CodePage& page, const std::u32string& word) {
  std::string bytes;
  for (const char32_t c : word) {
    const auto byte = ByteOf(page, c);
    if (!byte) return {};
    bytes += static_cast<char>(*byte);
  }
  return IsUtf8(bytes) ? bytes : std::string();
}

std::string Utf8Of(const std::u32string& text) {
  std::string utf8;
  for (const char32_t c : text) AppendUtf8(utf8, c);
  return utf8;
}

}  // namespace

std::optional<GarbledHebrew> FindGarbledHebrew(std::string_view utf8) {
  // Only text that holds a lead sign is decoded: most files hold neither.
  if (utf8.find("×") == std::string_view::npos && utf8.find("׳") == std::string_view::npos) {
    return std::nullopt;
  }
  const std::optional<std::u32string> text = DecodeUtf8(utf8);
  if (!text) return std::nullopt;
  size_t letters = 0;
  for (const char32_t c : *text) letters += IsHebrewLetter(c);
  for (const CodePage& page : kCodePages) {
    const char32_t lead = page.character(kHebrewLead);
    size_t garbled = 0;
    size_t first = text->size();
    for (size_t i = 0; i + 1 < text->size(); ++i) {
      if ((*text)[i] != lead || !IsTrail(page, (*text)[i + 1], lead)) continue;
      if (garbled++ == 0) first = i;
      ++i;
    }
    if (garbled < 2 || garbled <= letters) continue;
    const std::u32string word = WordAt(*text, first);
    return GarbledHebrew{page.name, Utf8Of(word), Repaired(page, word)};
  }
  return std::nullopt;
}

}  // namespace himur::content
