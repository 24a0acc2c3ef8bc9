// The reader's way through a visual line: the left-to-right stretches first, grown from their
// digits and letters outwards, then the line from right to left around them.
#include "text/screen_reading.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "text/character_classes.h"
#include "text/cp862_table.h"
#include "text/utf8.h"

namespace himur {
namespace {

struct Stretch {
  size_t begin;
  size_t end;
};

}  // namespace

// The pairs of CP862's characters that mirror each other in right-to-left text.
char32_t Mirrored(char32_t c) {
  constexpr std::array<std::pair<char32_t, char32_t>, 6> kPairs = {
      {{U'(', U')'}, {U'<', U'>'}, {U'[', U']'}, {U'{', U'}'}, {U'«', U'»'}, {U'≤', U'≥'}}};
  for (const auto& [one, other] : kPairs) {
    if (c == one) return other;
    if (c == other) return one;
  }
  return c;
}

namespace {

bool IsDigit(char32_t c) {
  return c >= U'0' && c <= U'9';
}

// A space and a comma between two digits: how a plain bidi algorithm leaves the numbers of a
// list typed "5, 8" inside Hebrew ("8 ,5"), each number read on its own from the right.
bool IsListGap(std::u32string_view line, size_t end, size_t next) {
  const std::u32string_view gap = line.substr(end, next - end);
  return (gap == U" ," || gap == U" ;") && IsDigit(line[end - 1]) && IsDigit(line[next]);
}

class StretchFinder {
 public:
  explicit StretchFinder(std::u32string_view line) : line_(line) {}

  std::vector<Stretch> Find() {
    std::vector<Stretch> stretches;
    size_t from = 0;  // where the next stretch may grow to on its left
    for (size_t i = 0; i < line_.size();) {
      if (!IsLeftToRightCore(line_[i])) {
        ++i;
        continue;
      }
      Stretch s = CoreToCore(i);
      Grow(s, from);
      stretches.push_back(s);
      from = s.end;
      i = s.end;
    }
    return stretches;
  }

 private:
  // From the digit or letter at `first` to the last one that follows before a Hebrew letter
  // or a list's gap.
  Stretch CoreToCore(size_t first) const {
    size_t end = first + 1;
    for (size_t next = end; next < line_.size(); ++next) {
      const char32_t c = line_[next];
      if (IsHebrewLetter(c)) break;
      if (!IsLeftToRightCore(c)) continue;
      if (IsListGap(line_, end, next)) break;
      end = next + 1;
    }
    return {first, end};
  }

  bool HebrewAt(size_t i) const { return i < line_.size() && IsHebrewLetter(line_[i]); }

  // Takes in the brackets and signs around the stretch that belong to it, one at a time,
  // until none is left: a bracket whose partner is inside, a pair of brackets around it, a
  // sign that touches its digit, letter or bracket and no Hebrew letter on its other side.
  void Grow(Stretch& s, size_t from) const {
    for (;;) {
      const bool left = s.begin > from;
      const bool right = s.end < line_.size();
      const char32_t before = left ? line_[s.begin - 1] : 0;
      const char32_t after = right ? line_[s.end] : 0;
      if (right && IsClosingBracket(after) && ClosingIsOpenedFrom(line_, s.begin, s.end)) {
        ++s.end;
      } else if (left && IsOpeningBracket(before) &&
                 OpeningIsClosedBefore(line_, s.begin - 1, s.end)) {
        --s.begin;
      } else if (left && right && IsOpeningBracket(before) && ClosingBracketOf(before) == after) {
        --s.begin;
        ++s.end;
      } else if (left && IsClingingSign(before) && !(s.begin >= 2 && HebrewAt(s.begin - 2))) {
        --s.begin;
      } else if (right && IsClingingSign(after) && !HebrewAt(s.end + 1)) {
        ++s.end;
      } else {
        return;
      }
    }
  }

  std::u32string_view line_;
};

}  // namespace

std::u32string ScreenReading(std::u32string_view visual) {
  if (std::none_of(visual.begin(), visual.end(), IsHebrewLetter)) return std::u32string(visual);
  std::u32string reading;
  const std::vector<Stretch> stretches = StretchFinder(visual).Find();
  size_t end = visual.size();
  for (auto s = stretches.rbegin(); s != stretches.rend(); ++s) {
    for (size_t i = end; i > s->end; --i) reading.push_back(Mirrored(visual[i - 1]));
    reading.append(visual.substr(s->begin, s->end - s->begin));
    end = s->begin;
  }
  for (size_t i = end; i > 0; --i) reading.push_back(Mirrored(visual[i - 1]));
  return reading;
}

std::string ScreenReadingUtf8(std::string_view cp862) {
  std::u32string visual;
  for (const char byte : cp862) visual.push_back(Cp862Character(static_cast<unsigned char>(byte)));
  std::string out;
  for (const char32_t c : ScreenReading(visual)) AppendUtf8(out, c);
  return out;
}

}  // namespace himur
