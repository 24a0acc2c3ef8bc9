// himur-content: builds the game's .dat files from UTF-8 sources, checks a folder of .dat
// files against the limits of the game and its screen, and shows one in reading order; its
// messages in the language the environment names (LANGUAGE, LC_ALL, LC_MESSAGES, LANG).
#include <cstdlib>
#include <exception>
#include <iostream>

#include "cli/commands.h"
#include "messages/language.h"
#include "messages/message.h"
#include "text/printable_text.h"

int main(int argc, char** argv) {
  namespace content = himur::content;
  const content::Language language =
      content::LanguageOfEnvironment([](const char* variable) { return std::getenv(variable); });
  try {
    return content::RunCommandLine(argc, argv, std::cout, std::cerr, language);
  } catch (const std::exception& problem) {
    // A failure of the file system or of memory; whatever was written is left as it was.
    std::cerr << content::Message("himur-content: {1}",
                                  himur::EscapeForReport(problem.what(), true))
                     .In(language)
              << '\n';
    return 1;
  }
}
