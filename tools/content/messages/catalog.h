// The catalogs of translations: for each language the tool speaks besides English, the
// tool's English texts with their translations, made at build time from the .po files in po/.
#pragma once

#include <span>
#include <string_view>

#include "messages/language.h"

namespace himur::content {

struct CatalogEntry {
  std::string_view english;
  std::string_view translation;
};

// The Hebrew catalog (from po/he.po), sorted by the bytes of the English.
std::span<const CatalogEntry> HebrewCatalog();

// The translation of `english` into `language`, or `english` itself where the catalog has
// none (in English, and for a text no translator has translated yet).
std::string_view Translated(std::string_view english, Language language);

}  // namespace himur::content
