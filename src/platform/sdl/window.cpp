// Opening the window and drawing the palette-index screen into its surface, only the part
// that changed, scaled by nearest neighbour into the letterboxed area.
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

// Fits the screen into the window at the largest size that keeps its shape; what is left
// over stays black.
bool Window::Layout() {
  surface_ = SDL_GetWindowSurface(window_);
  if (surface_ == nullptr) return false;
  const int w = surface_->w;
  const int h = surface_->h;
  if (w * kScreenHeight <= h * kScreenWidth) {
    area_.w = w;
    area_.h = std::max(1, w * kScreenHeight / kScreenWidth);
  } else {
    area_.h = h;
    area_.w = std::max(1, h * kScreenWidth / kScreenHeight);
  }
  area_.x = (w - area_.w) / 2;
  area_.y = (h - area_.h) / 2;
  sourceColumn_.resize(static_cast<size_t>(area_.w));
  for (int x = 0; x < area_.w; ++x)
    sourceColumn_[static_cast<size_t>(x)] = x * kScreenWidth / area_.w;
  sourceRow_.resize(static_cast<size_t>(area_.h));
  for (int y = 0; y < area_.h; ++y)
    sourceRow_[static_cast<size_t>(y)] = y * kScreenHeight / area_.h;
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
  const int* column = sourceColumn_.data();
  if (bytes == 4) {
    auto* pixel = reinterpret_cast<Uint32*>(out);  // surface rows are 4-byte aligned
    for (int x = x1; x < x2; ++x) *pixel++ = colours_[screenRow[column[x]] & 15u];
    return;
  }
  for (int x = x1; x < x2; ++x, out += bytes) {
    const Uint32 colour = colours_[screenRow[column[x]] & 15u];
    std::memcpy(out, &colour, static_cast<size_t>(bytes));  // little-endian low bytes
  }
}

// Draws the screen pixels of `area` into the window surface and reports the window pixels
// that were touched.
void Window::DrawScaled(const Framebuffer& screen, const ScreenRect& area, SDL_Rect& target) {
  // The window columns whose source column lies in the area, likewise for rows.
  const auto firstAt = [](const std::vector<int>& source, int value) {
    return static_cast<int>(std::lower_bound(source.begin(), source.end(), value) - source.begin());
  };
  const int x1 = firstAt(sourceColumn_, area.left);
  const int x2 = firstAt(sourceColumn_, area.right + 1);
  const int y1 = firstAt(sourceRow_, area.top);
  const int y2 = firstAt(sourceRow_, area.bottom + 1);
  target = {area_.x + x1, area_.y + y1, x2 - x1, y2 - y1};
  if (target.w <= 0 || target.h <= 0) return;
  if (SDL_MUSTLOCK(surface_)) SDL_LockSurface(surface_);
  const int bytes = surface_->format->BytesPerPixel;
  const size_t rowBytes = static_cast<size_t>(x2 - x1) * static_cast<size_t>(bytes);
  auto* base = static_cast<uint8_t*>(surface_->pixels);
  const uint8_t* lastRow = nullptr;  // the window row last drawn, and its screen row
  int lastSourceY = -1;
  for (int y = y1; y < y2; ++y) {
    const int sourceY = sourceRow_[static_cast<size_t>(y)];
    uint8_t* out = base + (area_.y + y) * surface_->pitch + (area_.x + x1) * bytes;
    if (sourceY == lastSourceY) {
      std::memcpy(out, lastRow, rowBytes);  // a row scaled up repeats the one above
      continue;
    }
    DrawRow(screen.Pixels().data() + sourceY * kScreenWidth, x1, x2, out, bytes);
    lastRow = out;
    lastSourceY = sourceY;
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

// The window is first moved over the whole display, then marked full screen: a window
// manager makes it full screen, and where there is none the window already covers the
// display. Leaving full screen puts back the window's place and size.
void Window::ToggleFullScreen() {
  fullScreen_ = !fullScreen_;
  if (fullScreen_) {
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
    SDL_Rect display{};
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &display) == 0) {
      SDL_SetWindowPosition(window_, display.x, display.y);
      SDL_SetWindowSize(window_, display.w, display.h);
    }
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  } else {
    SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
  }
  invalid_ = true;
}

}  // namespace himur
