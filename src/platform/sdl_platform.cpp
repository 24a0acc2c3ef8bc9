// The real platform over SDL2: draws into the shared framebuffer and shows it whenever the
// game draws, polls or waits; turns key events into BIOS bytes; ends the program on a break
// or a close request; and sleeps briefly in polls that find nothing new.
#include "platform/sdl_platform.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <ctime>

#include "platform/framebuffer_platform.h"
#include "platform/program_stop.h"
#include "platform/sdl_key_queue.h"
#include "platform/sdl_keymap.h"
#include "platform/sdl_random.h"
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

// A clock poll that finds nothing new gives up the core until the clock's next hundredth,
// when there can be something new to read; any event (a key, a close request) wakes it.
// One millisecond more covers SDL's rounding of its timeout, which can wake it early.
int MillisecondsToNextHundredth() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const auto ms = std::chrono::duration_cast<milliseconds>(now).count();
  return static_cast<int>(10 - ms % 10 + 1);
}

// A keyboard poll that finds no key gives up the core; a key wakes it at once. The game
// reads the clock right after, so the sleep ends about 2 ms before the clock's next
// hundredth, or, from the last 3 ms of a hundredth on, just after it: a reading that
// belongs in this hundredth is never pushed into the next, which would stretch a timed
// step, and the game loop wakes about twice a hundredth.
int KeyboardPollSleepMs() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const auto us = std::chrono::duration_cast<std::chrono::microseconds>(now).count() % 10000;
  if (us < 7000) return static_cast<int>((8000 - us) / 1000);
  return static_cast<int>((10000 - us) / 1000 + 1);
}

// Window events after which the window's content must be drawn anew.
constexpr Uint8 kRedrawEvents[] = {SDL_WINDOWEVENT_SHOWN,     SDL_WINDOWEVENT_EXPOSED,
                                   SDL_WINDOWEVENT_RESIZED,   SDL_WINDOWEVENT_SIZE_CHANGED,
                                   SDL_WINDOWEVENT_MAXIMIZED, SDL_WINDOWEVENT_RESTORED};

bool NeedsRedraw(Uint8 windowEvent) {
  return std::find(std::begin(kRedrawEvents), std::end(kRedrawEvents), windowEvent) !=
         std::end(kRedrawEvents);
}

ClockReading LocalTimeOfDay() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const auto sinceSecond = now - std::chrono::system_clock::from_time_t(seconds);
  const auto hundredths = std::chrono::duration_cast<milliseconds>(sinceSecond).count() / 10;
  return {static_cast<uint16_t>(local.tm_hour), static_cast<uint16_t>(local.tm_min),
          static_cast<uint16_t>(local.tm_sec % 60),
          static_cast<uint16_t>(std::min<long long>(hundredths, 99))};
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
  ClockReading lastReading_{};
  // Set when a keyboard poll gave up the core since the last clock reading: a loop that
  // polls both then needs no second sleep, which would only make its clock readings late.
  bool keyboardPollSlept_ = false;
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
  Wait(KeyboardPollSleepMs());
  keyboardPollSlept_ = true;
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

// A reading within the hundredth already handed out gives up the core first, unless a
// keyboard poll has just done so.
ClockReading SdlPlatform::TimeOfDay() {
  PumpIfStale();
  PresentIfDue();
  StopIfQuitRequested();
  ClockReading reading = LocalTimeOfDay();
  const bool keyboardPollSlept = keyboardPollSlept_;
  keyboardPollSlept_ = false;
  if (reading == lastReading_ && !keyboardPollSlept) {
    Wait(MillisecondsToNextHundredth());
    StopIfQuitRequested();
    reading = LocalTimeOfDay();
  }
  lastReading_ = reading;
  return reading;
}

void SdlPlatform::SeedRandomFromClock() {
  const ClockReading t = LocalTimeOfDay();
  random_.Seed(((t.hour * 60u + t.minute) * 60u + t.second) * 100u + t.hundredths);
}

}  // namespace

std::unique_ptr<Platform> MakeSdlPlatform() {
  return std::make_unique<SdlPlatform>();
}

}  // namespace himur
