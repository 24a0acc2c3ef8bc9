// Finding the left-to-right runs of a typed line: each stretch between Hebrew letters, cut
// down at both ends until it begins and ends as a run does.
#include "visual/reading_runs.h"

#include <algorithm>
#include <optional>

#include "text/character_classes.h"

namespace himur::content {
namespace {

bool EndsStretch(char32_t c) {
  return IsHebrewLetter(c) || IsBidiControl(c);
}

class RunFinder {
 public:
  explicit RunFinder(std::u32string_view text) : text_(text) {}

  std::vector<TextRun> Find() {
    std::vector<TextRun> runs;
    for (size_t i = 0; i < text_.size();) {
      if (EndsStretch(text_[i])) {
        ++i;
        continue;
      }
      size_t end = i;
      while (end < text_.size() && !EndsStretch(text_[end])) ++end;
      if (const auto run = Trimmed(i, end)) runs.push_back(*run);
      i = end;
    }
    return runs;
  }

 private:
  bool HebrewAt(size_t i) const { return i < text_.size() && IsHebrewLetter(text_[i]); }

  // What may stand first in the run [at, end): a digit or letter, or signs and opening
  // brackets it closes directly before one ("-5", "(-3)", "+-5").
  bool StartsBody(size_t at, size_t end) const {
    for (; at < end; ++at) {
      const char32_t c = text_[at];
      if (IsLeftToRightCore(c)) return true;
      const bool clings =
          IsClingingSign(c) || (IsOpeningBracket(c) && OpeningIsClosedBefore(text_, at, end));
      if (!clings) return false;
    }
    return false;
  }
  // Likewise what may stand last in [begin, at]: "10%", "C++", "(3+4)".
  bool EndsBody(size_t begin, size_t at) const {
    for (size_t i = at + 1; i-- > begin;) {
      const char32_t c = text_[i];
      if (IsLeftToRightCore(c)) return true;
      const bool clings =
          IsClingingSign(c) || (IsClosingBracket(c) && ClosingIsOpenedFrom(text_, begin, i));
      if (!clings) return false;
    }
    return false;
  }

  // A sign that touches a Hebrew letter on its outer side belongs to the Hebrew ("ל-7").
  bool BeginsRun(size_t begin, size_t end) const {
    if (IsClingingSign(text_[begin]) && begin > 0 && HebrewAt(begin - 1)) return false;
    return StartsBody(begin, end);
  }
  bool EndsRun(size_t begin, size_t end) const {
    if (IsClingingSign(text_[end - 1]) && HebrewAt(end)) return false;
    return EndsBody(begin, end - 1);
  }

  // The run of the stretch [begin, end), if it holds one: cut at the front and the back in
  // turn until both ends stand, since a bracket at one end stands only while its partner is
  // left at the other.
  std::optional<TextRun> Trimmed(size_t begin, size_t end) const {
    for (bool cut = true; cut && begin < end;) {
      cut = false;
      for (; begin < end && !BeginsRun(begin, end); ++begin) cut = true;
      for (; end > begin && !EndsRun(begin, end); --end) cut = true;
    }
    const bool holdsCore =
        std::any_of(text_.begin() + static_cast<std::ptrdiff_t>(begin),
                    text_.begin() + static_cast<std::ptrdiff_t>(end), IsLeftToRightCore);
    if (begin >= end || !holdsCore) return std::nullopt;
    return TextRun{begin, end};
  }

  std::u32string_view text_;
};

}  // namespace

std::vector<TextRun> LeftToRightRuns(std::u32string_view text) {
  return RunFinder(text).Find();
}

bool IsBidiControl(char32_t c) {
  return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
         (c >= 0x2066 && c <= 0x2069);
}

bool IsBidiOverride(char32_t c) {
  return c == 0x202D || c == 0x202E;
}

}  // namespace himur::content
