// The warning for an answer that its own question gives away: a distinctive word of the
// question stands in the answer too ("באיזו עיר נמצא נמל חיפה?" = "חיפה"), so a player picks
// it among the four without knowing it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "messages/diagnostics.h"
#include "rules/content_pack.h"

namespace himur::content {

// The word of `question` that `answer` repeats, both in reading order (UTF-8), or empty. Words
// are runs of letters and digits; two are the same when one is the other with up to two of
// the prefix letters ה ו ב ל מ ש כ before it ("בחיפה" and "חיפה", not "מלטה" and "ולטה"). A
// word counts with three letters or more, without its prefix letters too, unless it is a
// common word of questions (מהו, איזה, כמה, ביותר, what...).
std::string WordGivenAway(std::string_view question, std::string_view answer);

// One warning at the answer of every asked question of `file` whose question gives it away.
// The texts are game bytes; they are compared as read, word by word, not byte by byte.
void CheckAnswersGivenAway(const PackQuestionFile& file, Diagnostics& diagnostics);

}  // namespace himur::content
