// The classes as tables of characters: one place for what a run is made of.
#include "text/character_classes.h"

#include <string>
#include <string_view>

namespace himur {
namespace {

constexpr char32_t kAlef = U'\u05D0';
constexpr char32_t kTav = U'\u05EA';

// The left-to-right characters beyond ASCII that CP862 has and the game's font draws.
constexpr std::u32string_view kUpperHalfCore = U"áíóúñÑªºßµπƒⁿ²½¼";
constexpr std::u32string_view kClingingSigns = U"+-±√%°$#£¥¢";
// Opening brackets, each at the place of its closing one in kClosing.
constexpr std::u32string_view kOpening = U"([{";
constexpr std::u32string_view kClosing = U")]}";

bool In(std::u32string_view set, char32_t c) {
  return set.find(c) != std::u32string_view::npos;
}

}  // namespace

bool IsHebrewLetter(char32_t c) {
  return c >= kAlef && c <= kTav;
}

bool IsLeftToRightCore(char32_t c) {
  return (c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') ||
         In(kUpperHalfCore, c);
}

bool IsClingingSign(char32_t c) {
  return In(kClingingSigns, c);
}

bool IsOpeningBracket(char32_t c) {
  return In(kOpening, c);
}

bool IsClosingBracket(char32_t c) {
  return In(kClosing, c);
}

char32_t ClosingBracketOf(char32_t opening) {
  const size_t at = kOpening.find(opening);
  return at == std::u32string_view::npos ? 0 : kClosing[at];
}

bool OpeningIsClosedBefore(std::u32string_view text, size_t at, size_t end) {
  std::u32string expected;  // the closing brackets of those still open, the last one last
  for (size_t i = at; i < end; ++i) {
    const char32_t c = text[i];
    if (IsOpeningBracket(c)) {
      expected.push_back(kClosing[kOpening.find(c)]);
    } else if (!expected.empty() && expected.back() == c) {
      expected.pop_back();
      if (expected.empty()) return true;
    }
  }
  return false;
}

bool ClosingIsOpenedFrom(std::u32string_view text, size_t begin, size_t at) {
  std::u32string expected;  // the opening brackets of those still closed, the nearest last
  for (size_t i = at + 1; i-- > begin;) {
    const char32_t c = text[i];
    if (IsClosingBracket(c)) {
      expected.push_back(kOpening[kClosing.find(c)]);
    } else if (!expected.empty() && expected.back() == c) {
      expected.pop_back();
      if (expected.empty()) return true;
    }
  }
  return false;
}

}  // namespace himur
