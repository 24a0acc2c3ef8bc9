// himur-content: builds the game's .dat files from UTF-8 sources, checks a folder of .dat
// files against the limits of the game and its screen, and shows one in reading order.
#include <iostream>

#include "commands.h"

int main(int argc, char** argv) {
  return himur::content::RunCommandLine(argc, argv, std::cout, std::cerr);
}
