// The game played for the screenshots: three players, five turns to the last one left, with
// the names of the pictures taken on the way.
#pragma once

#include <string>
#include <vector>

#include "game/game_state.h"
#include "platform/scripted/shot_script_platform.h"

namespace himur::screenshots {

// The steps read `state` when they run, to answer right or wrong and to stake everything.
std::vector<ScriptStep> ScreenshotScript(const GameState& state);

// Every picture the script takes, in the order taken; the winner's is taken by its tones.
std::vector<std::string> ExpectedShots();
inline constexpr const char* kWinnerShot = "winner";

}  // namespace himur::screenshots
