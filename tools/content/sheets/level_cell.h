// A level cell of a spreadsheet: a whole number, as in a source file, or one of the words a
// teacher types for the three levels the game asks.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "messages/message.h"

namespace himur::content {

// "2", "+2", "בינוני", "Medium " -> 2; nullopt for anything else.
std::optional<int16_t> ParseLevelCell(std::string_view text);

// "קל, בינוני, קשה (easy, medium, hard)": the words, for messages.
Message LevelWords();

}  // namespace himur::content
