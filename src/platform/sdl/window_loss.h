// Noticing that the window was destroyed by another client: the display's notice of it
// among SDL's system events, and the display's errors about the gone window kept from
// ending the process before the game ends as after a close; and the display itself gone,
// which ends the game with the break's report and status.
#pragma once

#include <SDL_events.h>
#include <SDL_video.h>

namespace himur {

class WindowLoss {
 public:
  // Starts watching the window and its display; does nothing on displays other than X11.
  void Watch(SDL_Window* window);
  // True when the message tells that the watched window is gone.
  bool Destroyed(const SDL_SysWMmsg& message) const;

 private:
  unsigned long x11Window_ = 0;
};

}  // namespace himur
