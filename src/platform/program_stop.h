// The one way the program ends early: an exception carrying the exit status and the exact
// texts for standard output and standard error, written out by the program entry alone.
#pragma once

#include <string>
#include <utility>

namespace himur {

struct ProgramStop {
  int status = 0;
  std::string standardOutput;
  std::string standardError;
};

inline constexpr const char* kGraphicsNotInitialized =
    "BGI Error: Graphics not initialized (use InitGraph)\n";
inline constexpr const char* kBreakReport = "^C\n";
inline constexpr int kBreakStatus = 255;

}  // namespace himur
