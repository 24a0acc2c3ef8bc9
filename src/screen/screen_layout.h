// Every place on the screen that the game draws at, and so how long a content text may be:
// the game draws from these positions and the content tool judges texts by them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/framebuffer.h"

namespace himur {

// Where a text is drawn right-aligned: the top-left corner of its last character's cell.
struct ScreenPoint {
  int16_t x = 0;
  int16_t y = 0;
};

// A rectangle as Bar fills it: both corners inclusive.
struct ScreenBox {
  int16_t left = 0;
  int16_t top = 0;
  int16_t right = 0;
  int16_t bottom = 0;
};

inline constexpr int kCellWidth = 8;  // one byte of text per 8-pixel cell
inline constexpr int kScreenRight = kScreenWidth - 1;

// --- The frame and the playing area ----------------------------------------------------
// Ten one-pixel bands, band i the rectangle (i, i)-(641 - i, 481 - i) drawn over the one
// before; the first passes the screen's right and bottom edges by one pixel.
inline constexpr int kFrameBands = 10;
constexpr ScreenBox FrameBand(int i) {
  return {static_cast<int16_t>(i), static_cast<int16_t>(i),
          static_cast<int16_t>(kScreenWidth + 1 - i), static_cast<int16_t>(kScreenHeight + 1 - i)};
}
// The inside of the frame, blanked at the start of every turn.
inline constexpr ScreenBox kFrameInside = {11, 11, 629, 469};
// The playing area, blanked after registration, for the winner and for the play-again prompt.
inline constexpr ScreenBox kPlayingArea = {12, 12, 620, 460};
// The offer's clearing once a subject is chosen: the playing area but for its right 20
// columns, where nothing is ever drawn.
inline constexpr ScreenBox kChosenSubjectClearing = {12, 12, 600, 460};

// --- The scoreboard --------------------------------------------------------------------
// Four nested one-pixel rings, ring i the rectangle (20 + i, 200 + i)-(250 - i, 320 - i).
inline constexpr int kScoreboardRings = 4;
constexpr ScreenBox ScoreboardRing(int i) {
  return {static_cast<int16_t>(20 + i), static_cast<int16_t>(200 + i),
          static_cast<int16_t>(250 - i), static_cast<int16_t>(320 - i)};
}
inline constexpr ScreenBox kScoreboardInside = {25, 205, 245, 315};
inline constexpr ScreenPoint kScoreboardHeader = {230, 220};
// Player row i (1..4): the name column's and the money column's texts.
constexpr ScreenPoint ScoreboardName(int i) {
  return {230, static_cast<int16_t>(220 + 20 * i)};
}
constexpr ScreenPoint ScoreboardMoney(int i) {
  return {80, static_cast<int16_t>(220 + 20 * i)};
}

// --- The banner ------------------------------------------------------------------------
inline constexpr ScreenPoint kBannerTitle = {500, 400};
inline constexpr ScreenPoint kBannerAddress = {300, 420};

// --- Registration ----------------------------------------------------------------------
inline constexpr ScreenPoint kCountQuestion = {500, 180};
// Player p's (1..4) name prompt; the name's letters run leftwards from one cell left of it.
constexpr int16_t NameRowTop(int p) {
  return static_cast<int16_t>(180 + 20 * p);
}
constexpr ScreenPoint NamePrompt(int p) {
  return {500, NameRowTop(p)};
}
// The cell of a name's first (leftmost) letter when the name has `length` letters.
constexpr int16_t NameCellLeft(size_t length) {
  return static_cast<int16_t>(380 - kCellWidth * static_cast<int>(length));
}
// What Backspace blanks: that cell and the three rows below it.
constexpr ScreenBox NameCellErasure(int p, size_t length) {
  return {NameCellLeft(length), NameRowTop(p), static_cast<int16_t>(NameCellLeft(length) + 7),
          static_cast<int16_t>(NameRowTop(p) + 10)};
}

// --- The bet ---------------------------------------------------------------------------
inline constexpr ScreenPoint kBetPrompt = {550, 80};
// The stake's k-th digit (1..) is echoed at x 300 + 8k on this row.
inline constexpr int16_t kBetDigitsTop = 100;
constexpr int16_t BetDigitLeft(int k) {
  return static_cast<int16_t>(300 + kCellWidth * k);
}
// What Backspace blanks when `length` digits are left (1 for a stake of 0): an 11-pixel
// square over the cell of digit length + 1, the one removed.
constexpr ScreenBox BetDigitErasure(int length) {
  return {static_cast<int16_t>(BetDigitLeft(length + 1)), kBetDigitsTop,
          static_cast<int16_t>(BetDigitLeft(length + 1) + 10), kBetDigitsTop + 10};
}
// A stake back at 0 also has its first digit's cell blanked.
inline constexpr ScreenBox kFirstBetDigitErasure = BetDigitErasure(0);
// The band of the prompt and the digits, blanked when the bet is placed.
inline constexpr ScreenBox kBetBand = {12, 80, 620, 110};

// --- The offer: the prompt, then the four subject rows with their odds "1:k" -------------
inline constexpr int16_t kOfferPromptRight = 352;
inline constexpr int16_t kPromptTop = 60;        // also the question's row
inline constexpr int16_t kRowStep = 20;          // row k (1..4) at kPromptTop + kRowStep * k
inline constexpr int16_t kChoiceRowRight = 516;  // subject rows and answer rows
inline constexpr int16_t kOddsRight = 200;
// Subject rows keep two cells clear of the odds text, whose last cell ends at 207.
inline constexpr int16_t kSubjectRowLeftmost = kOddsRight + kCellWidth + 2 * kCellWidth;
inline constexpr int kRowSuffixBytes = 3;  // " ." and the row's digit

constexpr int16_t RowTop(int k) {
  return static_cast<int16_t>(kPromptTop + kRowStep * k);
}

// --- The question screen: the subject's title centred over a rule, the question below it --
inline constexpr int16_t kTitleTop = 40;
inline constexpr int16_t kTitleRuleY = 50;
inline constexpr int16_t kQuestionRight = 600;

// --- The answer timer: a bar of one-pixel columns, shrinking from the left, and its label --
inline constexpr ScreenBox kTimeBar = {330, 400, 480, 408};
inline constexpr ScreenPoint kTimeLabel = {514, 400};

// --- The remark after an answer, centred ------------------------------------------------
inline constexpr int16_t kRemarkTop = 360;

// --- The end of a game -----------------------------------------------------------------
inline constexpr ScreenPoint kWinnerIs = {500, 200};
// The winner's name ends one cell left of the words before it.
inline constexpr ScreenPoint kWinnerName = {380, 200};
inline constexpr ScreenPoint kPlayAgainPrompt = {400, 200};

// --- Centred texts ---------------------------------------------------------------------
// A text of L bytes is centred on the boundary between columns 307 and 308: its cells cover
// 308 - 4L .. 307 + 4L, its last cell begins at 300 + 4L.
inline constexpr int kCentre = 308;
constexpr int16_t CentredLeft(size_t length) {
  return static_cast<int16_t>(kCentre - kCellWidth / 2 * static_cast<int>(length));
}
constexpr int16_t CentredRight(size_t length) {
  return static_cast<int16_t>(CentredLeft(length) + kCellWidth * (static_cast<int>(length) - 1));
}
// The right end of the rule under a centred title: the last column of its last cell.
constexpr int16_t CentredRuleRight(size_t length) {
  return static_cast<int16_t>(kCentre - 1 + kCellWidth / 2 * static_cast<int>(length));
}

// --- How long a text may be ----------------------------------------------------------------
// Longest text whose right-aligned row (text + `suffix` bytes, last cell at rightX) keeps
// its first cell at or right of leftmostX.
constexpr size_t LongestRightAligned(int rightX, int suffix, int leftmostX) {
  return static_cast<size_t>((rightX - leftmostX) / kCellWidth + 1 - suffix);
}

// Longest text centred as above that stays on the screen.
constexpr size_t LongestCentred() {
  const int left = kCentre / (kCellWidth / 2);                          // 308 - 4L >= 0
  const int right = (kScreenRight - (kCentre - 1)) / (kCellWidth / 2);  // 307 + 4L <= 639
  return static_cast<size_t>(left < right ? left : right);
}

inline constexpr size_t kLongestTitle =
    LongestRightAligned(kChoiceRowRight, kRowSuffixBytes, kSubjectRowLeftmost);
inline constexpr size_t kLongestQuestion = LongestRightAligned(kQuestionRight, 0, 0);
inline constexpr size_t kLongestAnswer = LongestRightAligned(kChoiceRowRight, kRowSuffixBytes, 0);
inline constexpr size_t kLongestRemark = LongestCentred();

}  // namespace himur
