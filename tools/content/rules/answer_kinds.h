// The kinds of answer a player tells apart at a glance (numbers, Hebrew words, Latin
// letters), and the warning for a question file whose answers mix them: its wrong answers
// would give the right one away.
#pragma once

#include <string_view>

#include "messages/diagnostics.h"
#include "rules/content_pack.h"

namespace himur::content {

enum class AnswerKind {
  kNumber,  // digits with number signs only: 1948, -5, 3.14, 10%, 1:3
  kHebrew,  // Hebrew letters without digits or Latin letters
  kLatin,   // Latin letters without digits or Hebrew letters
  kOther,   // a mixture (5 ק"מ, H2O), which is not judged
};

// The kind of an answer in game bytes (CP862).
AnswerKind KindOfAnswer(std::string_view cp862);

// One warning at the file's place when its answers hold more than one kind, naming the
// answers outside the most common kind.
void CheckAnswerKinds(const PackQuestionFile& file, Diagnostics& diagnostics);

}  // namespace himur::content
