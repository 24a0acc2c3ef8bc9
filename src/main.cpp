// Program entry: plays games on the real platform in the working folder, and writes the
// report of an early end in the one place where the program ends.
#include <cstdio>
#include <iostream>

#include "game/game.h"
#include "platform/program_stop.h"
#include "platform/sdl_platform.h"

int main() {
  int status = 0;
  himur::ProgramStop stop;
  {
    const auto platform = himur::MakeSdlPlatform();
    himur::Game game(*platform, ".");
    try {
      game.Run();
    } catch (const himur::ProgramStop& s) {
      stop = s;
      status = s.status;
    }
  }
  std::fwrite(stop.standardOutput.data(), 1, stop.standardOutput.size(), stdout);
  std::fflush(stdout);
  std::fwrite(stop.standardError.data(), 1, stop.standardError.size(), stderr);
  return status;
}
