// A small X11 client for the real-window tests and benchmarks: waits for a screen pixel,
// times a key press until the screen shows its effect, asks a window to close as a window
// manager would or destroys it as another client may, floods keys and storms resizes.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double MonotonicSeconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

unsigned long PixelAt(Display* display, int x, int y) {
  XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
  if (image == nullptr) return ~0ul;
  const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFFul;
  XDestroyImage(image);
  return pixel;
}

std::vector<unsigned long> Region(Display* display, int x, int y, int w, int h) {
  std::vector<unsigned long> pixels;
  XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, static_cast<unsigned>(w),
                            static_cast<unsigned>(h), AllPlanes, ZPixmap);
  if (image == nullptr) return pixels;
  for (int row = 0; row < h; ++row) {
    for (int col = 0; col < w; ++col) pixels.push_back(XGetPixel(image, col, row) & 0xFFFFFFul);
  }
  XDestroyImage(image);
  return pixels;
}

// wait X Y RRGGBB is|not TIMEOUT_MS: prints the monotonic time at which the pixel at (X, Y)
// first is (or is not) the colour; status 1 on timeout.
int Wait(Display* display, char** args) {
  const int x = std::atoi(args[0]);
  const int y = std::atoi(args[1]);
  const unsigned long colour = std::strtoul(args[2], nullptr, 16);
  const bool wantEqual = std::strcmp(args[3], "is") == 0;
  const auto deadline = Clock::now() + std::chrono::milliseconds(std::atoi(args[4]));
  while (Clock::now() < deadline) {
    if ((PixelAt(display, x, y) == colour) == wantEqual) {
      std::printf("%.6f\n", MonotonicSeconds());
      return 0;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return 1;
}

// latency KEYSYM X Y W H: presses and releases the key, and prints the seconds from the press
// until the region (X, Y, W, H) of the screen differs from what it showed before.
int Latency(Display* display, char** args) {
  const KeySym keysym = XStringToKeysym(args[0]);
  const KeyCode keycode = XKeysymToKeycode(display, keysym);
  if (keycode == 0) return 2;
  const int x = std::atoi(args[1]);
  const int y = std::atoi(args[2]);
  const int w = std::atoi(args[3]);
  const int h = std::atoi(args[4]);
  const auto before = Region(display, x, y, w, h);
  const auto start = Clock::now();
  XTestFakeKeyEvent(display, keycode, True, 0);
  XTestFakeKeyEvent(display, keycode, False, 0);
  XFlush(display);
  const auto deadline = start + std::chrono::seconds(2);
  while (Clock::now() < deadline) {
    if (Region(display, x, y, w, h) != before) {
      std::printf("%.6f\n", std::chrono::duration<double>(Clock::now() - start).count());
      return 0;
    }
    // Pausing between looks keeps the X server free for the game: a client that never
    // stops sending requests holds the server for whole time slices.
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  return 1;
}

// press KEYCODE: presses and releases the physical key with that X keycode, whatever the
// keyboard layout makes of it.
int Press(Display* display, char** args) {
  const auto keycode = static_cast<unsigned>(std::atoi(args[0]));
  XTestFakeKeyEvent(display, keycode, True, 0);
  XTestFakeKeyEvent(display, keycode, False, 0);
  XSync(display, False);
  std::printf("%.6f\n", MonotonicSeconds());
  return 0;
}

Window FindNamed(Display* display, Window window, const char* name) {
  char* title = nullptr;
  if (XFetchName(display, window, &title) != 0 && title != nullptr) {
    const bool match = std::strcmp(title, name) == 0;
    XFree(title);
    if (match) return window;
  }
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  Window found = 0;
  if (XQueryTree(display, window, &root, &parent, &children, &count) != 0) {
    for (unsigned i = 0; i < count && found == 0; ++i) {
      found = FindNamed(display, children[i], name);
    }
    if (children != nullptr) XFree(children);
  }
  return found;
}

// close TITLE: sends WM_DELETE_WINDOW to the window with that title; status 1 if none.
int Close(Display* display, char** args) {
  const Window window = FindNamed(display, DefaultRootWindow(display), args[0]);
  if (window == 0) return 1;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &event);
  XFlush(display);
  std::printf("%.6f\n", MonotonicSeconds());
  return 0;
}

// destroy TITLE: destroys the window with that title from this client; status 1 if none.
int Destroy(Display* display, char** args) {
  const Window window = FindNamed(display, DefaultRootWindow(display), args[0]);
  if (window == 0) return 1;
  XDestroyWindow(display, window);
  XSync(display, False);
  std::printf("%.6f\n", MonotonicSeconds());
  return 0;
}

// flood KEYSYM COUNT: presses and releases the key COUNT times as fast as the server takes
// them; prints the monotonic time once the server has them all.
int Flood(Display* display, char** args) {
  const KeyCode keycode = XKeysymToKeycode(display, XStringToKeysym(args[0]));
  if (keycode == 0) return 2;
  const int count = std::atoi(args[1]);
  for (int i = 0; i < count; ++i) {
    XTestFakeKeyEvent(display, keycode, True, 0);
    XTestFakeKeyEvent(display, keycode, False, 0);
    if (i % 256 == 255) XSync(display, False);
  }
  XSync(display, False);
  std::printf("%.6f\n", MonotonicSeconds());
  return 0;
}

// resize TITLE PER_SECOND MS: resizes the window with that title at that rate for MS
// milliseconds, between its own size and two pixels taller (which moves the letterboxed
// screen down one row); prints the number of resizes made.
int Resize(Display* display, char** args) {
  const Window window = FindNamed(display, DefaultRootWindow(display), args[0]);
  if (window == 0) return 1;
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(display, window, &attributes) == 0) return 1;
  const auto interval = std::chrono::microseconds(1000000 / std::max(1, std::atoi(args[1])));
  const auto end = Clock::now() + std::chrono::milliseconds(std::atoi(args[2]));
  auto next = Clock::now();
  int made = 0;
  while (Clock::now() < end) {
    const int height = attributes.height + (made % 2 == 0 ? 2 : 0);
    XResizeWindow(display, window, static_cast<unsigned>(attributes.width),
                  static_cast<unsigned>(height));
    XSync(display, False);
    ++made;
    next += interval;
    std::this_thread::sleep_until(next);
  }
  std::printf("%d\n", made);
  return 0;
}

struct Command {
  const char* name;
  int arguments;
  int (*run)(Display*, char**);
};

constexpr Command kCommands[] = {{"wait", 5, Wait},    {"latency", 5, Latency}, {"close", 1, Close},
                                 {"press", 1, Press},  {"destroy", 1, Destroy}, {"flood", 2, Flood},
                                 {"resize", 3, Resize}};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  for (const Command& command : kCommands) {
    if (std::strcmp(argv[1], command.name) != 0 || argc != command.arguments + 2) continue;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return 3;
    const int status = command.run(display, argv + 2);
    XCloseDisplay(display);
    return status;
  }
  std::fprintf(
      stderr,
      "usage: x11_probe wait X Y RRGGBB is|not MS | latency KEYSYM X Y W H | close TITLE "
      "| press KEYCODE | destroy TITLE | flood KEYSYM COUNT | resize TITLE PER_SECOND MS\n");
  return 2;
}
