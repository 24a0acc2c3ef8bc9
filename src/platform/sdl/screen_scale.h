// How the desktop's full screen shows the game's 640x480 screen: a whole factor where that
// fills enough, else fitted sharply, or, for exact pixels, the largest whole factor.
#pragma once

#include <cstdint>
#include <vector>

namespace himur {

// The window's three ways of showing the screen, in the order F11 goes through them.
enum class ScreenMode { kWindow, kFullScreenSharp, kFullScreenExact };

ScreenMode NextScreenMode(ScreenMode mode);

// The screen's size inside a room of roomWidth x roomHeight pixels, and whether each game
// pixel is a square of `factor` pixels (factor 0: fitted, its pixels blended at the seams).
struct ScreenScale {
  int width = 0;
  int height = 0;
  int factor = 0;
};

ScreenScale PlanScreenScale(int roomWidth, int roomHeight, ScreenMode mode);

// For each of `outputs` pixels across (or down) the scaled screen, the first of the game's
// `inputs` pixels it shows and how much of the next one is blended in, in 256ths: the area
// each game pixel covers, so that a fitted screen keeps its pixels as even as it can.
struct ScaleTap {
  int first = 0;
  uint16_t nextWeight = 0;
};

std::vector<ScaleTap> ScaleTaps(int inputs, int outputs, int factor);

}  // namespace himur
