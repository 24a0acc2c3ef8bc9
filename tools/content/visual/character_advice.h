// The problem of a line with characters the game's font cannot draw: every such character
// named once, with advice where an author can do something else (the letter without its
// accent, "-" for a maqaf).
#pragma once

#include <vector>

#include "messages/diagnostics.h"
#include "messages/message.h"

namespace himur::content {

// "character U+00E9 (é) cannot be shown: ..." for one character, "characters ... cannot be
// shown: ..." for several, in the order given (each once). In the page's wording a character
// is named as it looks ("é"), by its code point only when it shows nothing (a no-break space),
// and the font's letters and signs without the names of code pages.
Message UnshownCharacters(const std::vector<char32_t>& characters,
                          Wording wording = Wording::kCommandLine);

}  // namespace himur::content
