// Opening the window and drawing the palette-index screen into its surface, only the part
// that changed, scaled into the letterboxed area: by nearest neighbour, or in a fitted full
// screen blended where a game pixel's edge falls inside a window pixel.
#include "platform/sdl/window.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace himur {

namespace {

constexpr int kDefaultRefreshHz = 60;

// Drivers that SDL falls back on when there is no display; they show nothing, so they count
// as a display only when asked for by name.
constexpr const char* kHeadlessDrivers[] = {"offscreen", "dummy", "evdev"};

// Whether the person starting the game named the video driver (SDL_VIDEODRIVER); the hint
// the game sets itself is not a request.
bool DriverRequested() {
  const char* requested = SDL_getenv("SDL_VIDEODRIVER");
  return requested != nullptr && requested[0] != '\0';
}

bool OnHeadlessFallback() {
  const char* current = SDL_GetCurrentVideoDriver();
  if (current == nullptr) return true;
  for (const char* driver : kHeadlessDrivers) {
    if (SDL_strcasecmp(current, driver) == 0) return true;
  }
  return false;
}

// Wayland cannot be reached without XDG_RUNTIME_DIR (unless WAYLAND_DISPLAY is a path), and
// its library then prints a line of its own beside the game's report: with no driver named,
// the drivers are tried in SDL's order without it.
void LeaveOutUnreachableWayland() {
  const char* runtime = SDL_getenv("XDG_RUNTIME_DIR");
  const char* display = SDL_getenv("WAYLAND_DISPLAY");
  if ((runtime != nullptr && runtime[0] != '\0') || (display != nullptr && display[0] == '/')) {
    return;
  }
  std::string drivers;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const char* name = SDL_GetVideoDriver(i);
    if (SDL_strcasecmp(name, "wayland") == 0) continue;
    if (!drivers.empty()) drivers += ',';
    drivers += name;
  }
  SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
}

}  // namespace

Window::~Window() {
  // The video subsystem stays up until the process ends: shutting it down unloads the
  // display libraries, and their own leftovers could then no longer be told from ours.
  if (window_ != nullptr) SDL_DestroyWindow(window_);
}

int Window::ScaleThatFits() const {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
  return std::max(1, std::min(usable.w / kScreenWidth, usable.h / kScreenHeight));
}

bool Window::Open() {
  // The window surface is updated in small rectangles; a plain shared-memory image does that
  // at a fraction of the cost of a texture behind it, which may be a software GL.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  const bool requested = DriverRequested();
  if (!requested) LeaveOutUnreachableWayland();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  if (!requested && OnHeadlessFallback()) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  const int scale = ScaleThatFits();
  window_ = SDL_CreateWindow("Himur", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             kScreenWidth * scale, kScreenHeight * scale, SDL_WINDOW_RESIZABLE);
  if (window_ == nullptr || !Layout()) {
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    window_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  SDL_DisplayMode mode{};
  const int refreshHz = SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window_), &mode) == 0 &&
                                mode.refresh_rate > 0
                            ? mode.refresh_rate
                            : kDefaultRefreshHz;
  frameInterval_ = std::chrono::microseconds(1000000 / refreshHz);
  // Keys are read as physical keys; no text input method is wanted.
  SDL_StopTextInput();
  loss_.Watch(window_);
  return true;
}

// The window fits the screen at the largest size that keeps its shape; a full screen as
// its mode plans it.
ScreenScale Window::ScaleIn(int width, int height) const {
  if (mode_ != ScreenMode::kWindow) return PlanScreenScale(width, height, mode_);
  ScreenScale scale;
  if (width * kScreenHeight <= height * kScreenWidth) {
    scale.width = width;
    scale.height = std::max(1, width * kScreenHeight / kScreenWidth);
  } else {
    scale.height = height;
    scale.width = std::max(1, height * kScreenWidth / kScreenHeight);
  }
  return scale;
}

// Places the screen in the window; what is left over stays black.
bool Window::Layout() {
  surface_ = SDL_GetWindowSurface(window_);
  if (surface_ == nullptr) return false;
  const int w = surface_->w;
  const int h = surface_->h;
  const ScreenScale scale = ScaleIn(w, h);
  area_.w = scale.width;
  area_.h = scale.height;
  area_.x = (w - area_.w) / 2;
  area_.y = (h - area_.h) / 2;
  // The window keeps its nearest neighbour at every size; only a fitted full screen blends.
  const bool blended = mode_ != ScreenMode::kWindow && scale.factor == 0;
  const auto nearest = [](int inputs, int outputs) {
    std::vector<ScaleTap> taps(static_cast<size_t>(outputs));
    for (int i = 0; i < outputs; ++i) taps[static_cast<size_t>(i)].first = i * inputs / outputs;
    return taps;
  };
  columnTaps_ = blended ? ScaleTaps(kScreenWidth, area_.w, 0) : nearest(kScreenWidth, area_.w);
  rowTaps_ = blended ? ScaleTaps(kScreenHeight, area_.h, 0) : nearest(kScreenHeight, area_.h);
  blended_ = blended;
  for (size_t i = 0; i < colours_.size(); ++i) {
    const uint32_t rgb = kPalette[i];
    colours_[i] = SDL_MapRGB(surface_->format, static_cast<Uint8>(rgb >> 16),
                             static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb));
  }
  invalid_ = false;
  SDL_FillRect(surface_, nullptr, SDL_MapRGB(surface_->format, 0, 0, 0));
  return true;
}

// One window row from a row of screen pixels, window columns x1..x2-1.
void Window::DrawRow(const uint8_t* screenRow, int x1, int x2, uint8_t* out, int bytes) const {
  const ScaleTap* column = columnTaps_.data();
  if (bytes == 4) {
    auto* pixel = reinterpret_cast<Uint32*>(out);  // surface rows are 4-byte aligned
    for (int x = x1; x < x2; ++x) *pixel++ = colours_[screenRow[column[x].first] & 15u];
    return;
  }
  for (int x = x1; x < x2; ++x, out += bytes) {
    const Uint32 colour = colours_[screenRow[column[x].first] & 15u];
    std::memcpy(out, &colour, static_cast<size_t>(bytes));  // little-endian low bytes
  }
}

// A window pixel of a fitted screen: the area-weighted mix of the up to four game pixels it
// covers; one colour where they are all alike, as most are.
Uint32 Window::Blend(const uint8_t* screenRow, const uint8_t* nextRow, uint16_t rowWeight,
                     const ScaleTap& column) const {
  const int next = column.nextWeight > 0 ? column.first + 1 : column.first;
  const unsigned indices[4] = {screenRow[column.first] & 15u, screenRow[next] & 15u,
                               nextRow[column.first] & 15u, nextRow[next] & 15u};
  if (indices[0] == indices[1] && indices[0] == indices[2] && indices[0] == indices[3]) {
    return colours_[indices[0]];
  }
  const unsigned across = column.nextWeight;
  const unsigned down = rowWeight;
  const unsigned weights[4] = {(256 - across) * (256 - down), across * (256 - down),
                               (256 - across) * down, across * down};
  unsigned channels[3] = {0, 0, 0};
  for (int i = 0; i < 4; ++i) {
    const uint32_t rgb = kPalette[indices[i]];
    for (int c = 0; c < 3; ++c) channels[c] += ((rgb >> (16 - 8 * c)) & 0xffu) * weights[i];
  }
  const auto channel = [&](int c) { return static_cast<Uint8>((channels[c] + 32768) >> 16); };
  return SDL_MapRGB(surface_->format, channel(0), channel(1), channel(2));
}

void Window::DrawBlendedRow(const uint8_t* screenRow, const uint8_t* nextRow, uint16_t rowWeight,
                            int x1, int x2, uint8_t* out, int bytes) const {
  for (int x = x1; x < x2; ++x, out += bytes) {
    const Uint32 colour = Blend(screenRow, nextRow, rowWeight, columnTaps_[static_cast<size_t>(x)]);
    std::memcpy(out, &colour, static_cast<size_t>(bytes));  // little-endian low bytes
  }
}

// Draws the screen pixels of `area` into the window surface and reports the window pixels
// that were touched.
void Window::DrawScaled(const Framebuffer& screen, const ScreenRect& area, SDL_Rect& target) {
  // The window columns whose first source column lies in the area, likewise for rows; a
  // blended column also shows the one after its first.
  const auto firstAt = [](const std::vector<ScaleTap>& taps, int value) {
    return static_cast<int>(
        std::lower_bound(taps.begin(), taps.end(), value,
                         [](const ScaleTap& tap, int v) { return tap.first < v; }) -
        taps.begin());
  };
  const int reach = blended_ ? 1 : 0;
  const int x1 = firstAt(columnTaps_, area.left - reach);
  const int x2 = firstAt(columnTaps_, area.right + 1);
  const int y1 = firstAt(rowTaps_, area.top - reach);
  const int y2 = firstAt(rowTaps_, area.bottom + 1);
  target = {area_.x + x1, area_.y + y1, x2 - x1, y2 - y1};
  if (target.w <= 0 || target.h <= 0) return;
  if (SDL_MUSTLOCK(surface_)) SDL_LockSurface(surface_);
  const int bytes = surface_->format->BytesPerPixel;
  const size_t rowBytes = static_cast<size_t>(x2 - x1) * static_cast<size_t>(bytes);
  auto* base = static_cast<uint8_t*>(surface_->pixels);
  const uint8_t* lastRow = nullptr;  // the window row last drawn, and its screen row
  int lastSourceY = -1;
  for (int y = y1; y < y2; ++y) {
    const ScaleTap& tap = rowTaps_[static_cast<size_t>(y)];
    uint8_t* out = base + (area_.y + y) * surface_->pitch + (area_.x + x1) * bytes;
    const uint8_t* sourceRow = screen.Pixels().data() + tap.first * kScreenWidth;
    if (blended_) {
      const uint8_t* nextRow = tap.nextWeight > 0 ? sourceRow + kScreenWidth : sourceRow;
      DrawBlendedRow(sourceRow, nextRow, tap.nextWeight, x1, x2, out, bytes);
      continue;
    }
    if (tap.first == lastSourceY) {
      std::memcpy(out, lastRow, rowBytes);  // a row scaled up repeats the one above
      continue;
    }
    DrawRow(sourceRow, x1, x2, out, bytes);
    lastRow = out;
    lastSourceY = tap.first;
  }
  if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
}

void Window::Present(const Framebuffer& screen, const ScreenRect& changed) {
  ScreenRect area = changed;
  const bool whole = invalid_;
  if (invalid_) {
    if (!Layout()) return;
    area = ScreenRect::Whole();
  }
  if (area.Empty()) return;
  SDL_Rect target{};
  DrawScaled(screen, area, target);
  if (whole) {
    SDL_UpdateWindowSurface(window_);
  } else if (target.w > 0 && target.h > 0) {
    SDL_UpdateWindowSurfaceRects(window_, &target, 1);
  }
}

// Going full screen, the window is first moved over the whole display, then marked full
// screen: a window manager makes it full screen, and where there is none the window already
// covers the display. From sharp to exact pixels only the scale changes; leaving full
// screen puts back the window's place and size.
void Window::ToggleFullScreen() {
  const ScreenMode next = NextScreenMode(mode_);
  if (mode_ == ScreenMode::kWindow) {
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
    SDL_Rect display{};
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &display) == 0) {
      SDL_SetWindowPosition(window_, display.x, display.y);
      SDL_SetWindowSize(window_, display.w, display.h);
    }
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  } else if (next == ScreenMode::kWindow) {
    SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
  }
  mode_ = next;
  invalid_ = true;
}

}  // namespace himur
