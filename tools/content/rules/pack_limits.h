// The limits every content pack must meet for the game to work (errors), the texts that
// would not fit on the game's screen, and what is allowed but likely a mistake (warnings).
#pragma once

#include <cstddef>
#include <string>

#include "messages/diagnostics.h"
#include "messages/message.h"
#include "rules/content_pack.h"

namespace himur::content {

// The records a file counts.
enum class RecordKind { kSubject, kQuestion, kRemark };

// "40000 questions, more than the 32767 a file can count".
Message TooManyToCount(RecordKind kind, size_t count);

// `screenFit` is how a text that does not fit on the screen is reported: an error when
// building from sources (the game draws one line and cannot wrap), a warning when checking a
// .dat folder (a hand-made pack may accept a cut text).
void CheckPackLimits(const ContentPack& pack, Severity screenFit, Diagnostics& diagnostics);

}  // namespace himur::content
