// The languages the authoring tool speaks, and the choice of one from the environment in the
// way of GNU programs: LANGUAGE, then LC_ALL, LC_MESSAGES and LANG.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

namespace himur::content {

enum class Language { kEnglish, kHebrew };

// Who reads a message: a person at the command line, whose messages keep their documented
// shapes, or a teacher in the page, who reads them in the page's wording of the catalog (no file
// formats, no encodings) and to whom a character is named by how it looks.
enum class Wording { kCommandLine, kPage };

// The language a locale or language name stands for ("he", "he_IL.UTF-8", "en_GB", "C",
// "POSIX"), or nullopt for a language the tool does not speak.
std::optional<Language> LanguageNamed(std::string_view name);

// The value of an environment variable, or nullptr when it is not set.
using EnvironmentLookup = std::function<const char*(const char*)>;

// The language of the messages: the first of LANGUAGE (names separated by colons, in the
// order of preference), LC_ALL, LC_MESSAGES and LANG that is set and not empty decides, by
// the first name in it the tool speaks; English when it names none.
Language LanguageOfEnvironment(const EnvironmentLookup& environment);

// True for a language written from right to left.
bool IsRightToLeft(Language language);

}  // namespace himur::content
