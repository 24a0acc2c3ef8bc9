// The real platform over SDL2: draws into the shared framebuffer and shows it whenever the
// game draws, polls or waits; turns key events into BIOS bytes; ends the program on a break
// or a close request; and sleeps briefly in polls that find nothing new.
#include "platform/sdl_platform.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>

#include "platform/clock_rules.h"
#include "platform/framebuffer_platform.h"
#include "platform/local_clock.h"
#include "platform/program_stop.h"
#include "platform/sdl_key_queue.h"
#include "platform/sdl_keymap.h"
#include "platform/random_source.h"
#include "platform/sdl_tone.h"
#include "platform/sdl_window.h"

namespace himur {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// How often polls ask the display for new events.
constexpr int kPumpIntervalMs = 2;
// The longest single wait in ReadKey; a break or close request is seen at least this often.
constexpr int kReadKeyWaitMs = 100;

// Window events after which the window's content must be drawn anew.
constexpr Uint8 kRedrawEvents[] = {SDL_WINDOWEVENT_SHOWN,     SDL_WINDOWEVENT_EXPOSED,
                                   SDL_WINDOWEVENT_RESIZED,   SDL_WINDOWEVENT_SIZE_CHANGED,
                                   SDL_WINDOWEVENT_MAXIMIZED, SDL_WINDOWEVENT_RESTORED};

bool NeedsRedraw(Uint8 windowEvent) {
  return std::find(std::begin(kRedrawEvents), std::end(kRedrawEvents), windowEvent) !=
         std::end(kRedrawEvents);
}

class SdlPlatform final : public FramebufferPlatform {
 public:
  SdlPlatform() { SDL_Init(0); }

  void InitGraph() override;

  bool KeyAvailable() override;
  uint8_t ReadKey() override;

  void StartTone(uint16_t hz) override { tone_.Play(hz); }
  void StopTone() override { tone_.Play(0); }

  ClockReading TimeOfDay() override;
  uint16_t RandomBelow(uint16_t n) override { return random_.Below(n); }
  void SeedRandomFromClock() override;

 private:
  void Drawn(const ScreenRect& area) override;
  void MarkDirty();
  void PresentIfDue();
  void PumpIfStale();
  void TakeQueuedEvents();
  void Handle(const SDL_Event& event);
  void HandleKeyDown(const SDL_KeyboardEvent& key);
  void Wait(int longestMs);
  void StopIfQuitRequested() const;
  bool KeyWaiting() const { return !keys_.Empty() || breakRequested_; }

  Window window_;
  bool windowTried_ = false;
  bool dirty_ = false;
  ScreenRect changed_;  // the part of the screen drawn since the last present
  Clock::time_point lastPresent_{};
  Clock::time_point firstDirty_{};  // when the oldest change not yet shown was made
  Clock::time_point lastPump_{};
  SquareTone tone_;
  KeyQueue keys_;
  bool breakRequested_ = false;
  bool quitRequested_ = false;
  ClockPacing pacing_;
  RandomSource random_;
};

void SdlPlatform::InitGraph() {
  if (!windowTried_) {
    windowTried_ = true;
    window_.Open();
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

// At most one frame per display frame; a change made sooner is shown once that frame is
// due, and waits are cut short to meet that moment.
void SdlPlatform::PresentIfDue() {
  if (!dirty_ || !window_.IsOpen()) return;
  const auto now = Clock::now();
  if (now - lastPresent_ < window_.FrameInterval()) return;
  window_.Present(Screen(), changed_);
  lastPresent_ = now;
  dirty_ = false;
  changed_ = {};
}

// Collects the events SDL already holds, then asks the display for new ones only when the
// last look is older than kPumpIntervalMs: the game polls far more often than that.
void SdlPlatform::PumpIfStale() {
  if (!window_.IsOpen()) return;
  const auto now = Clock::now();
  if (now - lastPump_ >= milliseconds(kPumpIntervalMs)) {
    SDL_PumpEvents();
    lastPump_ = now;
  }
  TakeQueuedEvents();
}

void SdlPlatform::TakeQueuedEvents() {
  SDL_Event events[16];
  // Keys beyond the buffer's room stay in SDL's event queue until the game reads.
  for (;;) {
    const int room = static_cast<int>(std::min<size_t>(keys_.Room() / 2, 16));
    if (room == 0) return;
    const int got = SDL_PeepEvents(events, room, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
    for (int i = 0; i < got; ++i) Handle(events[i]);
    if (got < room) return;
  }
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
      if (NeedsRedraw(event.window.event)) {
        window_.Invalidate();
        MarkDirty();
      }
      break;
    default:
      break;
  }
}

void SdlPlatform::HandleKeyDown(const SDL_KeyboardEvent& key) {
  const KeyTranslation translation = TranslateKey(key.keysym.scancode, key.keysym.mod);
  switch (translation.kind) {
    case KeyTranslation::Kind::kBytes:
      for (uint8_t i = 0; i < translation.count; ++i) keys_.Push(translation.bytes[i]);
      break;
    case KeyTranslation::Kind::kToggleFullScreen:
      if (key.repeat == 0) window_.ToggleFullScreen();
      window_.Invalidate();
      MarkDirty();
      break;
    case KeyTranslation::Kind::kBreak:
      breakRequested_ = true;
      break;
    case KeyTranslation::Kind::kNothing:
      break;
  }
}

// Sleeps until an event arrives, the pending frame is due, or `longestMs` have passed.
void SdlPlatform::Wait(int longestMs) {
  if (!window_.IsOpen()) {
    SDL_Delay(static_cast<Uint32>(longestMs));
    return;
  }
  int timeoutMs = longestMs;
  if (dirty_) {
    const auto due = lastPresent_ + window_.FrameInterval() - Clock::now();
    const auto dueMs = std::chrono::ceil<milliseconds>(due).count();
    timeoutMs = static_cast<int>(std::clamp<long long>(dueMs, 0, longestMs));
  }
  SDL_Event event;
  if (keys_.Room() >= 2 && SDL_WaitEventTimeout(&event, timeoutMs) != 0) Handle(event);
  lastPump_ = Clock::now();
  TakeQueuedEvents();
  PresentIfDue();
}

void SdlPlatform::StopIfQuitRequested() const {
  if (quitRequested_) throw ProgramStop{255, kBreakReport, ""};
}

bool SdlPlatform::KeyAvailable() {
  PumpIfStale();
  PresentIfDue();
  StopIfQuitRequested();
  if (KeyWaiting()) return true;
  Wait(KeyboardPollSleepMs(LocalTimeNow()));
  pacing_.KeyboardPollSlept();
  StopIfQuitRequested();
  return KeyWaiting();
}

uint8_t SdlPlatform::ReadKey() {
  for (;;) {
    PumpIfStale();
    PresentIfDue();
    StopIfQuitRequested();
    if (breakRequested_) throw ProgramStop{255, kBreakReport, ""};
    if (!keys_.Empty()) return keys_.Pop();
    Wait(kReadKeyWaitMs);
  }
}

ClockReading SdlPlatform::TimeOfDay() {
  PumpIfStale();
  PresentIfDue();
  StopIfQuitRequested();
  ClockReading reading = ReadingAt(LocalTimeNow());
  if (pacing_.MustSleepBefore(reading)) {
    Wait(ClockPollSleepMs(LocalTimeNow()));
    StopIfQuitRequested();
    reading = ReadingAt(LocalTimeNow());
  }
  pacing_.Handed(reading);
  return reading;
}

void SdlPlatform::SeedRandomFromClock() {
  const ClockReading t = ReadingAt(LocalTimeNow());
  random_.Seed(((t.hour * 60u + t.minute) * 60u + t.second) * 100u + t.hundredths);
}

}  // namespace

std::unique_ptr<Platform> MakeSdlPlatform() {
  return std::make_unique<SdlPlatform>();
}

}  // namespace himur
