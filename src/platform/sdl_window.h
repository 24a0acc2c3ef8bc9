// The game's window: the 640x480 screen shown at the largest whole scale that fits the
// desktop, nearest-neighbour, letterboxed in black, with a full-screen toggle.
#pragma once

#include <SDL_render.h>
#include <SDL_video.h>

#include <chrono>

#include "platform/framebuffer.h"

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
  void Present(const Framebuffer& screen);
  void ToggleFullScreen();
  // One frame of the display the window is on.
  std::chrono::microseconds FrameInterval() const { return frameInterval_; }

 private:
  bool CreateRenderer();
  int ScaleThatFits() const;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  bool fullScreen_ = false;
  std::chrono::microseconds frameInterval_{16667};
};

}  // namespace himur
