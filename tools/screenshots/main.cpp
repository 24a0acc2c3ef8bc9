// Writes PNG screenshots of the main screens into a folder: the real game played through a
// script on the scripted platform, with the real font, over a small content folder of its own.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>

#include "game/game.h"
#include "platform/program_stop.h"
#include "platform/scripted/shot_script_platform.h"
#include "png_file.h"
#include "screenshot_script.h"
#include "shot_content.h"
#include "temporary_folder.h"

namespace {

namespace fs = std::filesystem;
using himur::ShotScriptError;

// Plays the scripted game; returns the number of times each picture was saved.
std::map<std::string, int> TakeShots(const fs::path& outFolder) {
  // Declared first and so destroyed last: the folder is still there while the game exists, and is
  // removed even when an exception leaves this function.
  const himur::TemporaryFolder content("himur-screens");
  himur::screenshots::WriteShotContent(content.path());
  himur::ShotScriptPlatform platform;
  himur::Game game(platform, content.path());
  std::map<std::string, int> saved;
  // The script keeps a reference to the game's state and works out its answers from it as the
  // steps run. So the game is constructed before the script, and the script is set before Run.
  platform.SetScript(himur::screenshots::ScreenshotScript(game.state),
                     himur::screenshots::kWinnerShot,
                     [&](const std::string& name, const himur::Framebuffer& screen) {
                       // The count goes up only after the file is written, as a failed write
                       // throws. A name saved twice overwrites its file, and the count of 2 is
                       // what reveals it.
                       himur::WriteScreenPng(outFolder / (name + ".png"), screen);
                       ++saved[name];
                     });
  try {
    game.Run();
  } catch (const himur::ProgramStop& stop) {
    // The message carries the status and all the output of the stopped game, since nothing else
    // here prints them.
    throw ShotScriptError("the game stopped with status " + std::to_string(stop.status) + ": " +
                          stop.standardOutput + stop.standardError);
  } catch (const himur::KeyScriptEnded&) {
    throw ShotScriptError("the game read more keys than the script gave");
  }
  // A game that ends early can still have saved pictures, so a normal return from Run is not
  // enough: the script must be used up as well.
  if (platform.StepsLeft() != 0) {
    throw ShotScriptError("the game ended with " + std::to_string(platform.StepsLeft()) +
                          " steps of the script left");
  }
  return saved;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: " << argv[0] << " OUTPUT_FOLDER\n";
    // Status 2 is kept for wrong usage; a failed run or a wrong picture count gives 1.
    return 2;
  }
  const fs::path outFolder = argv[1];
  try {
    fs::create_directories(outFolder);
    const std::map<std::string, int> saved = TakeShots(outFolder);
    int problems = 0;
    for (const auto& name : himur::screenshots::ExpectedShots()) {
      const auto found = saved.find(name);
      // A picture never taken has no entry in the map and counts as 0. All names are checked
      // before the exit status is decided, so one run reports all the missing or repeated
      // pictures.
      const int times = found == saved.end() ? 0 : found->second;
      if (times != 1) {
        std::cerr << "screenshot " << name << " was taken " << times << " times, not once\n";
        ++problems;
      } else {
        std::cout << (outFolder / (name + ".png")).string() << "\n";
      }
    }
    return problems == 0 ? 0 : 1;
  } catch (const std::exception& e) {
    std::cerr << "screenshots: " << e.what() << "\n";
    return 1;
  }
}
