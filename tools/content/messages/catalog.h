// The catalogs of translations: for each language, the tool's English texts with their
// wording there, made at build time from the .po files in po/ (the page's own in po/page/).
#pragma once

#include <span>
#include <string_view>

#include "messages/language.h"

namespace himur::content {

struct CatalogEntry {
  std::string_view english;
  std::string_view translation;
};

// Each catalog sorted by the bytes of the English: the Hebrew of the command line
// (po/he.po), and the page's wording in Hebrew and in English (po/page/he.po, po/page/en.po),
// which holds only the messages the page words otherwise.
std::span<const CatalogEntry> HebrewCatalog();
std::span<const CatalogEntry> PageHebrewCatalog();
std::span<const CatalogEntry> PageEnglishCatalog();

// The wording of `english` in `language` for `wording`: in the page, the page's own where it
// has one, else the command line's; on the command line, the translation, or `english` itself
// where the catalog has none (in English, and for a text no translator has translated yet).
std::string_view Translated(std::string_view english, Language language,
                            Wording wording = Wording::kCommandLine);

}  // namespace himur::content
