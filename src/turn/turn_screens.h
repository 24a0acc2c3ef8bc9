// What the screens of a turn show, as data, and the drawing of each: the game fills them from
// its own draws and key reads, the content tool's preview from the records it chooses.
#pragma once

#include <array>
#include <cstdint>

#include "game/game_state.h"
#include "platform/platform.h"
#include "text/hebrew_text.h"

namespace himur {

// The subject offer: the prompt with the player's name (empty draws the prompt alone) and
// four rows, each a title with its odds; a subject.dat of fewer different titles offers
// fewer rows, the first `rows`.
struct SubjectOffer {
  HebrewText playerName;
  std::array<HebrewText, 4> titles;
  Slots<int16_t> odds;
  int rows = 4;
};

// The question screen: the subject's title over its rule, the question and its four answers
// in rows 1..4.
struct QuestionScreen {
  HebrewText title;
  HebrewText question;
  Slots<HebrewText> answers;
};

void DrawSubjectOffer(Platform& platform, const SubjectOffer& offer);
// Blanks the offer once a subject is chosen, before the question screen is drawn over it.
void ClearChosenSubject(Platform& platform);
void DrawQuestionScreen(Platform& platform, const QuestionScreen& screen);
// The settlement's remark, centred under the answers; an empty remark draws nothing.
void DrawRemark(Platform& platform, const HebrewText& remark);

}  // namespace himur
