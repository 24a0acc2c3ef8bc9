// How long each kind of content text may be before it runs off the screen or into another
// item, worked out from where the game draws it (8-pixel cells on a 640-pixel-wide screen).
#pragma once

#include <cstddef>

namespace himur::content {

enum class TextKind { kTitle, kQuestion, kAnswer, kRemark };

// Longest text whose right-aligned row (text + `suffix` bytes, last cell at rightX) keeps its
// first cell at or right of leftmostX.
constexpr size_t LongestRightAligned(int rightX, int suffix, int leftmostX) {
  return static_cast<size_t>((rightX - leftmostX) / 8 + 1 - suffix);
}

// Longest text centred with its cells over 308 - 4L .. 307 + 4L that stays on the screen.
constexpr size_t LongestCentred() {
  const int left = 308 / 4;           // 308 - 4L >= 0
  const int right = (639 - 307) / 4;  // 307 + 4L <= 639
  return static_cast<size_t>(left < right ? left : right);
}

// Subject rows end at x 516 with " ." and the row digit; the odds text "1:k" at x 200 covers
// x 184..207, and rows keep two cells clear of it (first cell at x 224 or further right).
constexpr int kSubjectRowRight = 516;
constexpr int kSubjectRowLeftmost = 224;
constexpr int kQuestionRight = 600;
constexpr int kAnswerRowRight = 516;
constexpr int kRowSuffix = 3;  // " ." and the digit

struct ScreenLimit {
  TextKind kind;
  size_t longest;
  const char* problem;  // what goes wrong on screen when the text is longer
};

inline constexpr ScreenLimit kScreenLimits[] = {
    {TextKind::kTitle, LongestRightAligned(kSubjectRowRight, kRowSuffix, kSubjectRowLeftmost),
     "its subject row would run into the odds column"},
    {TextKind::kTitle, LongestCentred(),
     "it is too long to centre as the heading of the question screen"},
    {TextKind::kQuestion, LongestRightAligned(kQuestionRight, 0, 0),
     "it would run past the left edge of the screen"},
    {TextKind::kAnswer, LongestRightAligned(kAnswerRowRight, kRowSuffix, 0),
     "its answer row would run past the left edge of the screen"},
    {TextKind::kRemark, LongestCentred(), "it would be wider than the screen"},
};

static_assert(kScreenLimits[0].longest == 34);
static_assert(kScreenLimits[1].longest == 77);
static_assert(kScreenLimits[2].longest == 76);
static_assert(kScreenLimits[3].longest == 62);
static_assert(kScreenLimits[4].longest == 77);

}  // namespace himur::content
