// The C++ source of a catalog: the translated entries of a .po file as a sorted table that the
// messages library compiles in, so that no catalog is loaded at run time.
#pragma once

#include <string>
#include <vector>

#include "po_file.h"

namespace himur::po {

// A source defining `std::span<const CatalogEntry> FUNCTION()` (messages/catalog.h) over the
// entries that are translated and not fuzzy, sorted by the bytes of their English; `from`
// names the .po file in its header comment.
std::string CatalogSource(std::vector<PoEntry> entries, const std::string& function,
                          const std::string& from);

}  // namespace himur::po
