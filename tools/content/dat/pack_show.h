// Printing a content pack back in UTF-8 reading order, in the source format (a comment line
// names each file), with the quiz's settings as settings.txt writes them, for review and
// for diffs.
#pragma once

#include <ostream>

#include "messages/language.h"
#include "rules/content_pack.h"

namespace himur::content {

// The comment lines are worded in `language`; the source format's own words are not.
void ShowPack(const ContentPack& pack, std::ostream& out, Language language);

}  // namespace himur::content
