// Printing a content pack back in UTF-8 reading order, in the source format (a comment line
// names each file), for review and for diffs.
#pragma once

#include <ostream>

#include "rules/content_pack.h"

namespace himur::content {

void ShowPack(const ContentPack& pack, std::ostream& out);

}  // namespace himur::content
