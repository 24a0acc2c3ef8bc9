// The lookup of a text in the catalogs of a language and a wording.
#include "messages/catalog.h"

#include <algorithm>
#include <optional>

namespace himur::content {
namespace {

struct LanguageCatalog {
  Language language;
  Wording wording;
  std::span<const CatalogEntry> (*entries)();
};

constexpr LanguageCatalog kCatalogs[] = {
    {Language::kHebrew, Wording::kCommandLine, HebrewCatalog},
    {Language::kHebrew, Wording::kPage, PageHebrewCatalog},
    {Language::kEnglish, Wording::kPage, PageEnglishCatalog},
};

std::optional<std::string_view> Entry(std::string_view english, Language language,
                                      Wording wording) {
  for (const auto& catalog : kCatalogs) {
    if (catalog.language != language || catalog.wording != wording) continue;
    const auto entries = catalog.entries();
    const auto found = std::lower_bound(
        entries.begin(), entries.end(), english,
        [](const CatalogEntry& entry, std::string_view key) { return entry.english < key; });
    if (found != entries.end() && found->english == english) return found->translation;
  }
  return std::nullopt;
}

}  // namespace

std::string_view Translated(std::string_view english, Language language, Wording wording) {
  if (wording != Wording::kCommandLine) {
    if (const auto own = Entry(english, language, wording)) return *own;
  }
  return Entry(english, language, Wording::kCommandLine).value_or(english);
}

}  // namespace himur::content
