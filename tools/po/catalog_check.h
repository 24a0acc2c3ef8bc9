// The check of a translation against the messages of the code: every message translated and
// looked at (not fuzzy), with the placeholders of its English, and no entry the code has left.
#pragma once

#include <string>
#include <vector>

#include "po_file.h"

namespace himur::po {

// One line per problem of `translation` (the .po file `name`) against `extracted` (the .pot
// file the extraction made from the code), each naming the file, the line and the message.
std::vector<std::string> CatalogProblems(const std::vector<PoEntry>& extracted,
                                         const std::vector<PoEntry>& translation,
                                         const std::string& name);

}  // namespace himur::po
