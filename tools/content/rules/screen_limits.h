// How long each kind of content text may be, from where the game draws it, with the words
// that say what goes wrong on the screen when a text is longer.
#pragma once

#include <cstddef>

#include "messages/message.h"
#include "screen/screen_layout.h"

namespace himur::content {

enum class TextKind { kTitle, kQuestion, kAnswer, kRemark };

struct ScreenLimit {
  TextKind kind;
  size_t longest;
  const char* problem;   // a message key: what goes wrong on screen when the text is longer
  bool centred = false;  // drawn centred: a longer text spills over both ends, else the left
};

inline constexpr ScreenLimit kScreenLimits[] = {
    {TextKind::kTitle, kLongestTitle, MessageKey("its subject row would run into the odds column")},
    {TextKind::kTitle, LongestCentred(),
     MessageKey("it is too long to centre as the heading of the question screen"), true},
    {TextKind::kQuestion, kLongestQuestion,
     MessageKey("it would run past the left edge of the screen")},
    {TextKind::kAnswer, kLongestAnswer,
     MessageKey("its answer row would run past the left edge of the screen")},
    {TextKind::kRemark, kLongestRemark, MessageKey("it would be wider than the screen"), true},
};

}  // namespace himur::content
