// The words that tell the author of a pack how the game chooses the wrong answers of each
// subject's questions, for the preview's page.
#pragma once

#include <vector>

#include "messages/message.h"
#include "rules/content_pack.h"

namespace himur::content {

// One line for each subject of `pack` (each question file once): where the wrong answers of
// its questions come from, and how many there are to draw from.
std::vector<Message> HowWrongAnswersAreDrawn(const ContentPack& pack);

}  // namespace himur::content
