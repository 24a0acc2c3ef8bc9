// The choice of the messages' language from the environment, as GNU programs make it.
#include "messages/language.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace himur::content {
namespace {

TEST(LanguageTest, TheFirstVariableSetDecidesByTheFirstLanguageSpoken) {
  using enum Language;
  const struct {
    std::map<std::string, std::string> environment;
    Language language;
  } cases[] = {
      {{}, kEnglish},
      {{{"LANGUAGE", "he"}}, kHebrew},
      {{{"LANGUAGE", "he_IL.UTF-8"}}, kHebrew},
      {{{"LANGUAGE", "iw_IL"}}, kHebrew},  // the old code of Hebrew
      {{{"LANGUAGE", "de:fr:he:en"}}, kHebrew},
      {{{"LANGUAGE", "en_GB:he"}}, kEnglish},
      {{{"LANGUAGE", "fr"}, {"LANG", "he_IL.UTF-8"}}, kEnglish},  // LANGUAGE decides alone
      {{{"LANGUAGE", ""}, {"LANG", "he_IL.UTF-8"}}, kHebrew},     // an empty one does not
      {{{"LANGUAGE", "he"}, {"LC_ALL", "C"}}, kHebrew},
      {{{"LC_ALL", "he_IL.utf8"}, {"LANG", "en_US.UTF-8"}}, kHebrew},
      {{{"LC_ALL", "C.UTF-8"}, {"LANG", "he_IL.UTF-8"}}, kEnglish},
      {{{"LC_MESSAGES", "he_IL@euro"}, {"LANG", "C"}}, kHebrew},
      {{{"LC_MESSAGES", "POSIX"}, {"LANG", "he_IL"}}, kEnglish},
      {{{"LANG", "he"}}, kHebrew},
  };
  for (const auto& c : cases) {
    const auto lookup = [&c](const char* name) -> const char* {
      const auto found = c.environment.find(name);
      return found == c.environment.end() ? nullptr : found->second.c_str();
    };
    std::string shown;
    for (const auto& [name, value] : c.environment) shown += name + "=" + value + " ";
    EXPECT_EQ(LanguageOfEnvironment(lookup), c.language) << shown;
  }
}

}  // namespace
}  // namespace himur::content
