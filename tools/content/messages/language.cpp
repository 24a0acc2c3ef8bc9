// Reading a language from locale names and from the environment variables that hold them.
#include "messages/language.h"

#include <utility>

namespace himur::content {
namespace {

// The language codes the tool speaks ("iw" is the old code of Hebrew); C and POSIX are the
// untranslated locale.
constexpr std::pair<std::string_view, Language> kLanguageCodes[] = {
    {"en", Language::kEnglish}, {"C", Language::kEnglish}, {"POSIX", Language::kEnglish},
    {"he", Language::kHebrew},  {"iw", Language::kHebrew},
};

// The variables that name the language, the first set one deciding.
constexpr const char* kLanguageVariables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

}  // namespace

std::optional<Language> LanguageNamed(std::string_view name) {
  // "he_IL.UTF-8@euro", "he-IL": the language code comes before the territory, the
  // character set and the modifier.
  const std::string_view code = name.substr(0, name.find_first_of("_-.@"));
  for (const auto& [known, language] : kLanguageCodes) {
    if (code == known) return language;
  }
  return std::nullopt;
}

Language LanguageOfEnvironment(const EnvironmentLookup& environment) {
  for (const char* variable : kLanguageVariables) {
    const char* value = environment(variable);
    if (value == nullptr || *value == '\0') continue;
    std::string_view names = value;
    while (!names.empty()) {
      const size_t colon = names.find(':');
      if (const auto language = LanguageNamed(names.substr(0, colon))) return *language;
      names = colon == std::string_view::npos ? std::string_view() : names.substr(colon + 1);
    }
    return Language::kEnglish;
  }
  return Language::kEnglish;
}

bool IsRightToLeft(Language language) {
  return language == Language::kHebrew;
}

}  // namespace himur::content
