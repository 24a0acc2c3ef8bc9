// The screen layout: the text widths it allows are the documented ones, the longest texts
// stay on the screen and clear of their neighbours, and every erasure covers what it erases.
#include "screen/screen_layout.h"

#include <gtest/gtest.h>

namespace himur::testing {
namespace {

TEST(ScreenLayout, TextWidthsAreTheDocumentedOnes) {
  const struct {
    const char* kind;
    size_t longest;
    size_t documented;
  } cases[] = {
      {"title in a subject row", kLongestTitle, 34},
      {"title centred as the question screen's heading", LongestCentred(), 77},
      {"question", kLongestQuestion, 76},
      {"answer", kLongestAnswer, 62},
      {"remark", kLongestRemark, 77},
  };
  for (const auto& c : cases) EXPECT_EQ(c.longest, c.documented) << c.kind;
}

// The first cell of a right-aligned text of `length` bytes whose last cell begins at x.
int FirstCell(int x, size_t length) {
  return x - kCellWidth * (static_cast<int>(length) - 1);
}

TEST(ScreenLayout, LongestTextsFitAndOneByteMoreDoesNot) {
  const int oddsEnd = kOddsRight + kCellWidth - 1;
  const size_t row = kRowSuffixBytes;
  // A subject row keeps two cells between its first cell and the odds' last.
  EXPECT_GE(FirstCell(kChoiceRowRight, kLongestTitle + row), oddsEnd + 1 + 2 * kCellWidth);
  EXPECT_LT(FirstCell(kChoiceRowRight, kLongestTitle + 1 + row), oddsEnd + 1 + 2 * kCellWidth);
  EXPECT_GE(FirstCell(kChoiceRowRight, kLongestAnswer + row), 0);
  EXPECT_LT(FirstCell(kChoiceRowRight, kLongestAnswer + 1 + row), 0);
  EXPECT_GE(FirstCell(kQuestionRight, kLongestQuestion), 0);
  EXPECT_LT(FirstCell(kQuestionRight, kLongestQuestion + 1), 0);
  // A centred text covers CentredLeft .. CentredRuleRight.
  EXPECT_EQ(FirstCell(CentredRight(kLongestRemark), kLongestRemark), CentredLeft(kLongestRemark));
  EXPECT_GE(CentredLeft(kLongestRemark), 0);
  EXPECT_LE(CentredRuleRight(kLongestRemark), kScreenRight);
  EXPECT_LT(CentredLeft(kLongestRemark + 1), 0);
}

::testing::AssertionResult Covers(const ScreenBox& box, int left, int top, int right, int bottom) {
  if (box.left <= left && box.top <= top && box.right >= right && box.bottom >= bottom) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "(" << box.left << ", " << box.top << ")-(" << box.right << ", " << box.bottom
         << ") leaves part of (" << left << ", " << top << ")-(" << right << ", " << bottom << ")";
}

TEST(ScreenLayout, ErasuresCoverTheCellsTheyErase) {
  for (int p = 1; p <= 4; ++p) {
    for (size_t length = 1; length <= 15; ++length) {
      const int x = NameCellLeft(length);
      EXPECT_TRUE(Covers(NameCellErasure(p, length), x, NameRowTop(p), x + 7, NameRowTop(p) + 7));
    }
  }
  // Backspace leaves `length` digits and erases digit length + 1.
  EXPECT_TRUE(Covers(kFirstBetDigitErasure, BetDigitLeft(1), kBetDigitsTop, BetDigitLeft(1) + 7,
                     kBetDigitsTop + 7));
  for (int length = 1; length <= 6; ++length) {
    const int x = BetDigitLeft(length + 1);
    EXPECT_TRUE(Covers(BetDigitErasure(length), x, kBetDigitsTop, x + 7, kBetDigitsTop + 7));
    EXPECT_TRUE(Covers(kBetBand, BetDigitErasure(length).left, BetDigitErasure(length).top,
                       BetDigitErasure(length).right, BetDigitErasure(length).bottom));
  }
  // The playing area's clearings lie inside the frame's blanked inside.
  for (const ScreenBox& clearing : {kPlayingArea, kChosenSubjectClearing, kBetBand}) {
    EXPECT_TRUE(Covers(kFrameInside, clearing.left, clearing.top, clearing.right, clearing.bottom));
  }
}

}  // namespace
}  // namespace himur::testing
