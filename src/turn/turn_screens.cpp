// Drawing the offer, the question screen and the remark from what they show: every text
// right-aligned in the layout's places.
#include "turn/turn_screens.h"

#include "screen/draw_box.h"
#include "screen/draw_text.h"
#include "screen/screen_layout.h"
#include "text/cp862.h"

namespace himur {
namespace {

constexpr HebrewText kChooseSubjectPrompt = Cp862(".אשונב רחב ,");

// "<text> .<k>": a row of the offer or of the answers, cut at 255 bytes.
HebrewText NumberedRow(const HebrewText& text, int k) {
  HebrewText row = text;
  row.Append(" .").Append(DecimalText(k));
  return row;
}

}  // namespace

void DrawSubjectOffer(Platform& platform, const SubjectOffer& offer) {
  HebrewText prompt = kChooseSubjectPrompt;
  prompt.Append(offer.playerName);
  DrawRightAligned(platform, kOfferPromptRight, kPromptTop, prompt);
  for (int k = 1; k <= offer.rows; ++k) {
    DrawRightAligned(platform, kChoiceRowRight, RowTop(k),
                     NumberedRow(offer.titles[static_cast<size_t>(k - 1)], k));
    DrawRightAligned(platform, kOddsRight, RowTop(k),
                     HebrewText("1:").Append(DecimalText(offer.odds[k])));
  }
}

void ClearChosenSubject(Platform& platform) {
  BlankBox(platform, kChosenSubjectClearing);
}

void DrawQuestionScreen(Platform& platform, const QuestionScreen& screen) {
  const HebrewText& title = screen.title;
  DrawRightAligned(platform, CentredRight(title.size()), kTitleTop, title);
  platform.Line(CentredLeft(title.size()), kTitleRuleY, CentredRuleRight(title.size()),
                kTitleRuleY);
  DrawRightAligned(platform, kQuestionRight, kPromptTop, screen.question);
  for (int j = 1; j <= 4; ++j) {
    DrawRightAligned(platform, kChoiceRowRight, RowTop(j), NumberedRow(screen.answers[j], j));
  }
}

void DrawRemark(Platform& platform, const HebrewText& remark) {
  DrawRightAligned(platform, CentredRight(remark.size()), kRemarkTop, remark);
}

}  // namespace himur
