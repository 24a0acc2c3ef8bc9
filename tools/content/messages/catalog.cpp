// The lookup of a text in the catalog of a language.
#include "messages/catalog.h"

#include <algorithm>

namespace himur::content {
namespace {

struct LanguageCatalog {
  Language language;
  std::span<const CatalogEntry> (*entries)();
};

constexpr LanguageCatalog kCatalogs[] = {{Language::kHebrew, HebrewCatalog}};

}  // namespace

std::string_view Translated(std::string_view english, Language language) {
  for (const auto& catalog : kCatalogs) {
    if (catalog.language != language) continue;
    const auto entries = catalog.entries();
    const auto found = std::lower_bound(
        entries.begin(), entries.end(), english,
        [](const CatalogEntry& entry, std::string_view key) { return entry.english < key; });
    if (found != entries.end() && found->english == english) return found->translation;
  }
  return english;
}

}  // namespace himur::content
