// X11: DestroyNotify of the game's window through SDL_SYSWMEVENT, an error handler that lets
// requests on a window already gone fail quietly, and an I/O error handler that ends the game
// with the break's report when the display itself is gone (Xlib's own handlers exit with 1).
#include "platform/sdl/window_loss.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

#include "platform/sdl/immediate_stop.h"

namespace himur {

namespace {

// BadWindow and BadDrawable follow the loss of the window, which the game turns into its
// own end; any other error is reported and ends the process, as Xlib would.
int IgnoreGoneWindowErrors(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow || error->error_code == BadDrawable) return 0;
  char text[256] = {};
  XGetErrorText(display, error->error_code, text, sizeof text);
  std::fprintf(stderr, "X error: %s (request %d)\n", text, error->request_code);
  std::exit(1);
}

// The connection to the display is lost: Xlib ends the process if this returns, and no
// exception may pass through its C frames, so the break's end is taken here.
int EndOnLostDisplay(Display*) {
  EndNowWithBreakReport();
}

}  // namespace

void WindowLoss::Watch(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
  x11Window_ = info.info.x11.window;
  XSetErrorHandler(IgnoreGoneWindowErrors);
  XSetIOErrorHandler(EndOnLostDisplay);
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

bool WindowLoss::Destroyed(const SDL_SysWMmsg& message) const {
  if (x11Window_ == 0 || message.subsystem != SDL_SYSWM_X11) return false;
  const XEvent& event = message.msg.x11.event;
  return event.type == DestroyNotify && event.xdestroywindow.window == x11Window_;
}

}  // namespace himur
