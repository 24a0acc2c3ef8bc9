// The full screen's scale: a whole factor while it fills at least kEnough of what fitting
// would, else fitted with each output pixel the area-weighted blend of the game pixels it
// covers (as a whole-factor upscale followed by a smooth downscale gives).
#include "platform/sdl/screen_scale.h"

#include <algorithm>
#include <cmath>

#include "platform/framebuffer.h"

namespace himur {

namespace {

// The share of the fitted size a whole factor must fill, as in the browser edition.
constexpr double kEnough = 0.85;

}  // namespace

ScreenMode NextScreenMode(ScreenMode mode) {
  switch (mode) {
    case ScreenMode::kWindow:
      return ScreenMode::kFullScreenSharp;
    case ScreenMode::kFullScreenSharp:
      return ScreenMode::kFullScreenExact;
    case ScreenMode::kFullScreenExact:
      break;
  }
  return ScreenMode::kWindow;
}

ScreenScale PlanScreenScale(int roomWidth, int roomHeight, ScreenMode mode) {
  const double fit = std::max(0.01, std::min(static_cast<double>(roomWidth) / kScreenWidth,
                                             static_cast<double>(roomHeight) / kScreenHeight));
  const int whole = static_cast<int>(std::floor(fit));
  if (whole >= 1 && (mode == ScreenMode::kFullScreenExact || whole >= kEnough * fit)) {
    return {kScreenWidth * whole, kScreenHeight * whole, whole};
  }
  return {std::max(1, static_cast<int>(std::floor(kScreenWidth * fit))),
          std::max(1, static_cast<int>(std::floor(kScreenHeight * fit))), 0};
}

std::vector<ScaleTap> ScaleTaps(int inputs, int outputs, int factor) {
  std::vector<ScaleTap> taps(static_cast<size_t>(std::max(0, outputs)));
  for (int x = 0; x < outputs; ++x) {
    ScaleTap& tap = taps[static_cast<size_t>(x)];
    if (factor > 0) {
      tap.first = std::min(inputs - 1, x / factor);
      continue;
    }
    // Output pixel x covers the game's interval [x, x + 1) * inputs / outputs; when it is
    // wider than one game pixel (a screen smaller than the game) its centre's two neighbours
    // are blended.
    const double scale = static_cast<double>(outputs) / inputs;
    const double start = x / scale;
    int first = static_cast<int>(std::floor(start));
    double next = 0;
    if (scale >= 1) {
      next = std::clamp((x + 1) - (first + 1) * scale, 0.0, 1.0);
    } else {
      const double centre = (x + 0.5) / scale - 0.5;
      first = static_cast<int>(std::floor(centre));
      next = centre - first;
    }
    first = std::clamp(first, 0, inputs - 1);
    if (first == inputs - 1) next = 0;
    tap.first = first;
    tap.nextWeight = static_cast<uint16_t>(std::lround(next * 256));
  }
  return taps;
}

}  // namespace himur
