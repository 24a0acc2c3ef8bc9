// The wrong answers a preview shows with a question: drawn at random as the game draws them
// (any record of the file, again while its answer is already shown), from a seed of the file
// and the question so that the same pack always previews the same; and the words that tell
// the author how the game chooses them.
#pragma once

#include <cstddef>
#include <vector>

#include "messages/message.h"
#include "rules/content_pack.h"

namespace himur::content {

// The records of `file` whose answers stand as the three wrong answers of question `j`: each
// drawn uniformly from all records, drawn again while its answer equals the right answer or
// one drawn before. The file holds at least four different answers.
std::vector<size_t> DrawWrongAnswers(const PackQuestionFile& file, size_t j);

// One line for each subject of `pack` (each question file once): where the wrong answers of
// its questions come from, and how many there are to draw from.
std::vector<Message> HowWrongAnswersAreDrawn(const ContentPack& pack);

}  // namespace himur::content
