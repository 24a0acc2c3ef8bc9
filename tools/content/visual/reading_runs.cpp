// Finding the left-to-right runs of a line: the widest stretch of run characters, trimmed at
// both ends and split at any bracket it does not close.
#include "visual/reading_runs.h"

#include <string>

namespace himur::content {
namespace {

constexpr std::u32string_view kJoiners = U"+-*/=<>^%.,:()[]{}";
constexpr std::u32string_view kOpeners = U"([{";
constexpr std::u32string_view kClosers = U")]}";

bool IsDigit(char32_t c) {
  return c >= U'0' && c <= U'9';
}

bool IsCore(char32_t c) {
  return IsDigit(c) || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}

bool IsRunCharacter(char32_t c) {
  return IsCore(c) || kJoiners.find(c) != std::u32string_view::npos;
}

bool IsHebrewLetter(char32_t c) {
  return c >= 0x5D0 && c <= 0x5EA;
}

bool IsOpener(char32_t c) {
  return kOpeners.find(c) != std::u32string_view::npos;
}

bool IsCloser(char32_t c) {
  return kClosers.find(c) != std::u32string_view::npos;
}

class RunFinder {
 public:
  explicit RunFinder(std::u32string_view text) : text_(text) {}

  std::vector<TextRun> Find() {
    size_t i = 0;
    while (i < text_.size()) {
      if (!IsRunCharacter(text_[i])) {
        ++i;
        continue;
      }
      size_t end = i;
      while (end < text_.size() && IsRunCharacter(text_[end])) ++end;
      Refine(i, end);
      i = end;
    }
    return std::move(runs_);
  }

 private:
  bool KeepsStart(size_t at, size_t end) const {
    const char32_t c = text_[at];
    if (IsCore(c) || IsOpener(c)) return true;
    const bool sign = (c == U'-' || c == U'+') && at + 1 < end && IsDigit(text_[at + 1]);
    return sign && (at == 0 || !IsHebrewLetter(text_[at - 1]));
  }

  bool KeepsEnd(size_t at) const {
    const char32_t c = text_[at];
    return IsCore(c) || IsCloser(c) || c == U'%';
  }

  // The first bracket of [begin, end) that the stretch does not close, or `end`.
  size_t FirstUnmatchedBracket(size_t begin, size_t end) const {
    std::u32string open;
    std::vector<size_t> openAt;
    for (size_t i = begin; i < end; ++i) {
      const char32_t c = text_[i];
      if (IsOpener(c)) {
        open.push_back(kClosers[kOpeners.find(c)]);
        openAt.push_back(i);
      } else if (IsCloser(c)) {
        if (open.empty() || open.back() != c) return openAt.empty() ? i : std::min(i, openAt[0]);
        open.pop_back();
        openAt.pop_back();
      }
    }
    return openAt.empty() ? end : openAt[0];
  }

  void Refine(size_t begin, size_t end) {
    while (begin < end && !KeepsStart(begin, end)) ++begin;
    while (end > begin && !KeepsEnd(end - 1)) --end;
    if (begin >= end) return;
    const size_t unmatched = FirstUnmatchedBracket(begin, end);
    if (unmatched < end) {
      Refine(begin, unmatched);
      Refine(unmatched + 1, end);
      return;
    }
    for (size_t i = begin; i < end; ++i) {
      if (IsCore(text_[i])) {
        runs_.push_back({begin, end});
        return;
      }
    }
  }

  std::u32string_view text_;
  std::vector<TextRun> runs_;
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
