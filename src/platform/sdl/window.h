// The game's window: the 640x480 screen shown at the largest whole scale that fits the
// desktop, nearest-neighbour, letterboxed in black; F11 goes on to full screen, sharp, then
// in exact pixels, and back.
#pragma once

#include <SDL_video.h>

#include <array>
#include <chrono>
#include <vector>

#include "platform/framebuffer.h"
#include "platform/screen_rect.h"
#include "platform/sdl/screen_scale.h"
#include "platform/sdl/window_loss.h"

namespace himur {

class Window {
 public:
  Window() = default;
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Opens the window; false when there is no display to open it on.
  bool Open();
  bool IsOpen() const { return window_ != nullptr; }
  // Shows the changed part of the screen; after a resize the whole window is drawn anew.
  void Present(const Framebuffer& screen, const ScreenRect& changed);
  // The window's size or surface changed: the next present draws everything.
  void Invalidate() { invalid_ = true; }
  // Window, full screen sharp, full screen in exact pixels, and the window again.
  void ToggleFullScreen();
  // True when the system event tells that another client destroyed the window.
  bool DestroyedBy(const SDL_SysWMmsg& message) const { return loss_.Destroyed(message); }
  // One frame of the display the window is on.
  std::chrono::microseconds FrameInterval() const { return frameInterval_; }

 private:
  int ScaleThatFits() const;
  bool Layout();
  ScreenScale ScaleIn(int width, int height) const;
  void DrawScaled(const Framebuffer& screen, const ScreenRect& area, SDL_Rect& target);
  void DrawRow(const uint8_t* screenRow, int x1, int x2, uint8_t* out, int bytes) const;
  void DrawBlendedRow(const uint8_t* screenRow, const uint8_t* nextRow, uint16_t rowWeight, int x1,
                      int x2, uint8_t* out, int bytes) const;
  Uint32 Blend(const uint8_t* screenRow, const uint8_t* nextRow, uint16_t rowWeight,
               const ScaleTap& column) const;

  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  bool invalid_ = true;
  ScreenMode mode_ = ScreenMode::kWindow;
  SDL_Rect windowed_{};  // the window's place and size before it went full screen
  std::chrono::microseconds frameInterval_{16667};
  // Where the screen lands in the window, and for every window column and row inside that
  // area the screen column and row it shows, with the share of the next one blended in
  // (none but in a fitted full screen).
  SDL_Rect area_{};
  std::vector<ScaleTap> columnTaps_;
  std::vector<ScaleTap> rowTaps_;
  bool blended_ = false;
  std::array<Uint32, 16> colours_{};
  WindowLoss loss_;
};

}  // namespace himur
