// Where the subject offer, the question screen and the remark are drawn, and so how long a
// content text may be before it runs off the screen or into another item: the game draws
// from these positions and the content tool judges texts by them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace himur {

inline constexpr int kCellWidth = 8;  // one byte of text per 8-pixel cell
inline constexpr int kScreenRight = 639;

// The offer: the prompt, then the four subject rows with their odds "1:k" beside them.
inline constexpr int16_t kOfferPromptRight = 352;
inline constexpr int16_t kPromptTop = 60;        // also the question's row
inline constexpr int16_t kRowStep = 20;          // row k (1..4) at kPromptTop + kRowStep * k
inline constexpr int16_t kChoiceRowRight = 516;  // subject rows and answer rows
inline constexpr int16_t kOddsRight = 200;
// The odds text covers x 184..207; rows keep two cells clear of it.
inline constexpr int16_t kSubjectRowLeftmost = 224;
inline constexpr int kRowSuffixBytes = 3;  // " ." and the row's digit

// The question screen: the subject's title centred over a rule, the question below it.
inline constexpr int16_t kTitleTop = 40;
inline constexpr int16_t kTitleRuleY = 50;
inline constexpr int16_t kQuestionRight = 600;
// The remark after an answer, centred.
inline constexpr int16_t kRemarkTop = 360;

constexpr int16_t RowTop(int k) {
  return static_cast<int16_t>(kPromptTop + kRowStep * k);
}

// A text of `length` bytes centred with its cells over 308 - 4L .. 307 + 4L: its right
// end, and the rule under a centred title.
constexpr int16_t CentredRight(size_t length) {
  return static_cast<int16_t>(300 + 4 * static_cast<int>(length));
}
constexpr int16_t CentredLeft(size_t length) {
  return static_cast<int16_t>(308 - 4 * static_cast<int>(length));
}
constexpr int16_t CentredRuleRight(size_t length) {
  return static_cast<int16_t>(307 + 4 * static_cast<int>(length));
}

// Longest text whose right-aligned row (text + `suffix` bytes, last cell at rightX) keeps
// its first cell at or right of leftmostX.
constexpr size_t LongestRightAligned(int rightX, int suffix, int leftmostX) {
  return static_cast<size_t>((rightX - leftmostX) / kCellWidth + 1 - suffix);
}

// Longest text centred as above that stays on the screen.
constexpr size_t LongestCentred() {
  const int left = 308 / 4;                    // 308 - 4L >= 0
  const int right = (kScreenRight - 307) / 4;  // 307 + 4L <= 639
  return static_cast<size_t>(left < right ? left : right);
}

inline constexpr size_t kLongestTitle =
    LongestRightAligned(kChoiceRowRight, kRowSuffixBytes, kSubjectRowLeftmost);
inline constexpr size_t kLongestQuestion = LongestRightAligned(kQuestionRight, 0, 0);
inline constexpr size_t kLongestAnswer = LongestRightAligned(kChoiceRowRight, kRowSuffixBytes, 0);
inline constexpr size_t kLongestRemark = LongestCentred();

}  // namespace himur
