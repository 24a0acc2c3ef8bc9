// The check of the page's wording of the messages: every entry a message of the code, looked
// at, with no placeholder its English lacks; and no message the page may show naming a file
// format, an encoding or the tool's inner words.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "po_file.h"

namespace himur::po {

// The words of the command line a teacher does not use, found in `text` of `language` ("en",
// "he"), each named as the check names it; text in double quotes (what the teacher types or
// sees on a button) is not read.
std::vector<std::string> FileWordsIn(std::string_view text, std::string_view language);

// One line per problem of `page` (the .po file `name`, the page's wording in `language`)
// against `extracted` (the code's messages) and `commandLine` (the command line's translation
// into `language`, or nullptr for English, whose command-line wording is the English itself).
// A message only the command line shows is not held to the page's words.
std::vector<std::string> PageCatalogProblems(const std::vector<PoEntry>& extracted,
                                             const std::vector<PoEntry>* commandLine,
                                             const std::vector<PoEntry>& page,
                                             const std::string& name, std::string_view language);

}  // namespace himur::po
