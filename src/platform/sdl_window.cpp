// Opening the window, converting the palette-index screen to colours and presenting it.
#include "platform/sdl_window.h"

#include <SDL.h>

#include <algorithm>

namespace himur {

namespace {

constexpr int kDefaultRefreshHz = 60;

// Drivers that SDL falls back on when there is no display; they show nothing, so they count
// as a display only when asked for by name.
constexpr const char* kHeadlessDrivers[] = {"offscreen", "dummy", "evdev"};

bool OnHeadlessFallback() {
  const char* requested = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if (requested != nullptr && requested[0] != '\0') return false;
  const char* current = SDL_GetCurrentVideoDriver();
  if (current == nullptr) return true;
  for (const char* driver : kHeadlessDrivers) {
    if (SDL_strcasecmp(current, driver) == 0) return true;
  }
  return false;
}

}  // namespace

Window::~Window() {
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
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
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  if (OnHeadlessFallback()) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  const int scale = ScaleThatFits();
  window_ = SDL_CreateWindow("Himur", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             kScreenWidth * scale, kScreenHeight * scale, SDL_WINDOW_RESIZABLE);
  if (window_ == nullptr || !CreateRenderer()) {
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    window_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  SDL_DisplayMode mode{};
  if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window_), &mode) == 0 &&
      mode.refresh_rate > 0) {
    frameInterval_ = std::chrono::microseconds(1000000 / mode.refresh_rate);
  } else {
    frameInterval_ = std::chrono::microseconds(1000000 / kDefaultRefreshHz);
  }
  // Keys are read as physical keys; no text input method is wanted.
  SDL_StopTextInput();
  return true;
}

bool Window::CreateRenderer() {
  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (renderer_ == nullptr) return false;
  // A logical size keeps the aspect and letterboxes the rest of the window in black.
  SDL_RenderSetLogicalSize(renderer_, kScreenWidth, kScreenHeight);
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                               kScreenWidth, kScreenHeight);
  if (texture_ == nullptr) {
    SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    return false;
  }
  return true;
}

void Window::Present(const Framebuffer& screen) {
  void* target = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_, nullptr, &target, &pitch) != 0) return;
  const auto& pixels = screen.Pixels();
  for (int y = 0; y < kScreenHeight; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target) + y * pitch);
    const uint8_t* source = &pixels[static_cast<size_t>(y * kScreenWidth)];
    for (int x = 0; x < kScreenWidth; ++x) row[x] = 0xFF000000u | kPalette[source[x] & 15u];
  }
  SDL_UnlockTexture(texture_);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

void Window::ToggleFullScreen() {
  fullScreen_ = !fullScreen_;
  SDL_SetWindowFullscreen(window_, fullScreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

}  // namespace himur
