// himur-content: builds the game's .dat files from UTF-8 sources, checks a folder of .dat
// files against the limits of the game and its screen, and shows one in reading order.
#include <exception>
#include <iostream>

#include "cli/commands.h"
#include "messages/message.h"
#include "text/printable_text.h"

int main(int argc, char** argv) {
  try {
    return himur::content::RunCommandLine(argc, argv, std::cout, std::cerr);
  } catch (const std::exception& problem) {
    // A failure of the file system or of memory; whatever was written is left as it was.
    std::cerr << himur::content::Message("himur-content: {1}",
                                         himur::EscapeForReport(problem.what(), true))
              << '\n';
    return 1;
  }
}
