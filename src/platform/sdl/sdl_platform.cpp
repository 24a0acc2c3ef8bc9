// The real platform over SDL2: draws into the shared framebuffer and shows it whenever the
// game polls or waits; turns key events into BIOS bytes; ends the program on a break, a
// close request, a stop signal or the loss of the window; and sleeps in polls that find
// nothing new, by the clock rules.
#include "platform/sdl/sdl_platform.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>

#include "platform/polling_platform.h"
#include "platform/program_stop.h"
#include "platform/sdl/key_map.h"
#include "platform/sdl/stop_signals.h"
#include "platform/sdl/tone.h"
#include "platform/sdl/window.h"

namespace himur {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// How often polls ask the display for new events.
constexpr int kPumpIntervalMs = 2;
// Without a window there are no events to wake a wait; a key read then sleeps this long.
constexpr int kWindowlessWaitMs = 100;
// With the key buffer full, events are left in SDL's queue and cannot wake a wait, so a
// wait sleeps at most this long at a time and a stop is still seen soon.
constexpr int kFullBufferWaitMs = 10;
// While the window is being resized, the whole screen is drawn anew once the resizes pause
// for this long, and at least this often while they go on: every resize needs a new
// window surface, and redrawing each one would hold up the game's polls.
constexpr milliseconds kResizeQuiet{40};
constexpr milliseconds kResizeRedrawInterval{100};

// Events taken whatever the key buffer holds: everything before the key events (quit, the
// window's own events, the display's messages).
constexpr Uint32 kLastControlEvent = SDL_KEYDOWN - 1;
// The most events taken from SDL's queue at one time.
constexpr int kEventBatch = 16;

bool IsResize(Uint8 windowEvent) {
  return windowEvent == SDL_WINDOWEVENT_RESIZED || windowEvent == SDL_WINDOWEVENT_SIZE_CHANGED;
}

// Window events after which the window's content must be drawn anew.
constexpr Uint8 kRedrawEvents[] = {SDL_WINDOWEVENT_SHOWN,     SDL_WINDOWEVENT_EXPOSED,
                                   SDL_WINDOWEVENT_RESIZED,   SDL_WINDOWEVENT_SIZE_CHANGED,
                                   SDL_WINDOWEVENT_MAXIMIZED, SDL_WINDOWEVENT_RESTORED};

bool NeedsRedraw(Uint8 windowEvent) {
  return std::find(std::begin(kRedrawEvents), std::end(kRedrawEvents), windowEvent) !=
         std::end(kRedrawEvents);
}

class SdlPlatform final : public PollingPlatform {
 public:
  SdlPlatform() { SDL_Init(0); }

  void InitGraph() override;

  void StartTone(uint16_t hz) override { tone_.Play(hz); }
  void StopTone() override { tone_.Play(0); }

 private:
  void Drawn(const ScreenRect& area) override;
  void Pump() override;
  void PresentIfDue() override;
  void StopIfRequested() override;
  void Wait(int longestMs) override;

  void MarkDirty();
  Clock::time_point PresentDue() const;
  void TakeQueuedEvents();
  int TakeEvents(Uint32 lastType, int most);
  void Handle(const SDL_Event& event);
  void HandleWindowEvent(const SDL_WindowEvent& window);
  void HandleKeyDown(const SDL_KeyboardEvent& key);
  bool KeyBufferFull() const { return KeyRoom() < 2; }

  StopSignals stopSignals_;  // first: the signals are blocked before SDL starts threads
  Window window_;
  bool windowTried_ = false;
  bool dirty_ = false;
  ScreenRect changed_;  // the part of the screen drawn since the last present
  Clock::time_point lastPresent_{};
  Clock::time_point firstDirty_{};  // when the oldest change not yet shown was made
  bool resizing_ = false;           // resized since the last present
  Clock::time_point lastResize_{};
  Clock::time_point lastPump_{};
  SquareTone tone_;
  bool quitRequested_ = false;
};

void SdlPlatform::InitGraph() {
  if (!windowTried_) {
    windowTried_ = true;
    if (window_.Open()) stopSignals_.EventsRunning();
  }
  OpenGraphics(window_.IsOpen());
  Drawn(ScreenRect::Whole());
}

// Drawing is shown when the game next polls or waits, so that all the operations of one
// step appear together; a game that keeps drawing without a poll has its changes shown
// once the oldest of them is one display frame old.
void SdlPlatform::Drawn(const ScreenRect& area) {
  if (area.Empty()) return;
  MarkDirty();
  changed_.Add(area.left, area.top, area.right, area.bottom);
  if (Clock::now() - firstDirty_ >= window_.FrameInterval()) PresentIfDue();
}

void SdlPlatform::MarkDirty() {
  if (!dirty_) firstDirty_ = Clock::now();
  dirty_ = true;
}

// At most one frame per display frame; during a storm of resizes, when they pause or at
// the resize redraw interval.
Clock::time_point SdlPlatform::PresentDue() const {
  const auto nextFrame = lastPresent_ + window_.FrameInterval();
  if (!resizing_) return nextFrame;
  return std::max(nextFrame,
                  std::min(lastResize_ + kResizeQuiet, lastPresent_ + kResizeRedrawInterval));
}

// A change made sooner than it is due is shown once it is, and waits are cut short to meet
// that moment.
void SdlPlatform::PresentIfDue() {
  if (!dirty_ || !window_.IsOpen()) return;
  const auto now = Clock::now();
  if (now < PresentDue()) return;
  window_.Present(Screen(), changed_);
  lastPresent_ = now;
  dirty_ = false;
  resizing_ = false;
  changed_ = {};
}

// Collects the events SDL already holds, then asks the display for new ones only when the
// last look is older than kPumpIntervalMs: the game polls far more often than that.
void SdlPlatform::Pump() {
  if (!window_.IsOpen()) return;
  const auto now = Clock::now();
  if (now - lastPump_ >= milliseconds(kPumpIntervalMs)) {
    SDL_PumpEvents();
    lastPump_ = now;
  }
  TakeQueuedEvents();
}

// Quit requests and window events are taken whatever the key buffer holds; key events
// only while it has room for their bytes, the rest waiting in SDL's queue in order.
void SdlPlatform::TakeQueuedEvents() {
  while (TakeEvents(kLastControlEvent, kEventBatch) == kEventBatch) {
  }
  for (;;) {
    const int room = static_cast<int>(std::min<size_t>(KeyRoom() / 2, kEventBatch));
    if (room == 0 || TakeEvents(SDL_LASTEVENT, room) < room) return;
  }
}

// Takes and handles up to `most` events of the types up to `lastType`; returns how many.
int SdlPlatform::TakeEvents(Uint32 lastType, int most) {
  SDL_Event events[kEventBatch];
  const int got =
      SDL_PeepEvents(events, std::min(most, kEventBatch), SDL_GETEVENT, SDL_FIRSTEVENT, lastType);
  for (int i = 0; i < got; ++i) Handle(events[i]);
  return std::max(got, 0);
}

void SdlPlatform::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      quitRequested_ = true;
      break;
    case SDL_KEYDOWN:
      HandleKeyDown(event.key);
      break;
    case SDL_WINDOWEVENT:
      HandleWindowEvent(event.window);
      break;
    case SDL_SYSWMEVENT:
      if (window_.DestroyedBy(*event.syswm.msg)) quitRequested_ = true;
      break;
    default:
      break;
  }
}

void SdlPlatform::HandleWindowEvent(const SDL_WindowEvent& window) {
  if (!NeedsRedraw(window.event)) return;
  if (IsResize(window.event)) {
    resizing_ = true;
    lastResize_ = Clock::now();
  }
  window_.Invalidate();
  MarkDirty();
}

void SdlPlatform::HandleKeyDown(const SDL_KeyboardEvent& key) {
  const KeyTranslation translation = TranslateKey(key.keysym.scancode, key.keysym.mod);
  // The events taken always have room for their bytes.
  if (TakeGameKey(translation)) return;
  if (translation.kind == KeyTranslation::Kind::kToggleFullScreen) {
    if (key.repeat == 0) window_.ToggleFullScreen();
    window_.Invalidate();
    MarkDirty();
  }
}

// Sleeps until an event arrives, the pending frame is due, or `longestMs` have passed
// (kUntilAnEvent: no limit). With the key buffer full the next event may be a key that
// has no room, so the wait sleeps, at most kFullBufferWaitMs, and leaves the events where
// they are; stop signals are seen after it all the same.
void SdlPlatform::Wait(int longestMs) {
  if (!window_.IsOpen()) {
    SDL_Delay(static_cast<Uint32>(longestMs == kUntilAnEvent ? kWindowlessWaitMs : longestMs));
    return;
  }
  int timeoutMs = longestMs;
  if (dirty_) {
    const auto dueMs = std::chrono::ceil<milliseconds>(PresentDue() - Clock::now()).count();
    const long long capped =
        longestMs == kUntilAnEvent ? dueMs : std::min<long long>(dueMs, longestMs);
    timeoutMs = static_cast<int>(std::max<long long>(capped, 0));
  }
  if (KeyBufferFull()) {
    const int sleepMs =
        timeoutMs == kUntilAnEvent ? kFullBufferWaitMs : std::min(timeoutMs, kFullBufferWaitMs);
    SDL_Delay(static_cast<Uint32>(sleepMs));
    SDL_PumpEvents();
  } else {
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, timeoutMs) != 0) Handle(event);
  }
  lastPump_ = Clock::now();
  TakeQueuedEvents();
}

void SdlPlatform::StopIfRequested() {
  if (quitRequested_ || stopSignals_.Requested()) throw ProgramStop{kBreakStatus, kBreakReport, ""};
}

}  // namespace

std::unique_ptr<Platform> MakeSdlPlatform() {
  return std::make_unique<SdlPlatform>();
}

}  // namespace himur
