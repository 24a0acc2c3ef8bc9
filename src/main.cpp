// Program entry: plays games on the real platform in the working folder, and writes the
// report of an early end in the one place where the program ends.
#include <cstdio>

#include "game/game.h"
#include "platform/program_stop.h"
#include "platform/sdl/sdl_platform.h"

namespace {

// The report goes out while the window is still open: the screen is not cleared before it.
int Report(const himur::ProgramStop& stop) {
  std::fwrite(stop.standardOutput.data(), 1, stop.standardOutput.size(), stdout);
  std::fflush(stdout);
  std::fwrite(stop.standardError.data(), 1, stop.standardError.size(), stderr);
  std::fflush(stderr);
  return stop.status;
}

}  // namespace

int main() {
  const auto platform = himur::MakeSdlPlatform();
  himur::Game game(*platform, ".");
  try {
    game.Run();
  } catch (const himur::ProgramStop& stop) {
    return Report(stop);
  }
  return 0;
}
