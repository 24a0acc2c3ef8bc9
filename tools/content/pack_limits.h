// The limits every content pack must meet for the game to work (errors), and the texts that
// would not fit on the game's screen (warnings).
#pragma once

#include "content_pack.h"
#include "diagnostics.h"

namespace himur::content {

void CheckPackLimits(const ContentPack& pack, Diagnostics& diagnostics);

}  // namespace himur::content
