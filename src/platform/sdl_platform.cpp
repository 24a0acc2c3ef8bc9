// The real platform over SDL2: draws into the shared framebuffer and shows it whenever the
// game draws, polls or waits; turns key events into BIOS bytes; ends the program on a break
// or a close request; and sleeps briefly in polls that find nothing new.
#include "platform/sdl_platform.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <ctime>

#include "platform/framebuffer.h"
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

// How long a poll that finds nothing new gives up the core.
constexpr int kIdlePollMs = 1;
// The longest single wait in ReadKey; a break or close request is seen at least this often.
constexpr int kReadKeyWaitMs = 100;

bool operator==(const ClockReading& a, const ClockReading& b) {
  return a.hour == b.hour && a.minute == b.minute && a.second == b.second &&
         a.hundredths == b.hundredths;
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

class SdlPlatform final : public Platform {
 public:
  SdlPlatform() { SDL_Init(0); }

  void InitGraph() override;
  void SetColor(int16_t colour) override;
  void SetFillStyle(int16_t pattern, int16_t colour) override;
  void Bar(int16_t x1, int16_t y1, int16_t x2, int16_t y2) override;
  void Line(int16_t x1, int16_t y1, int16_t x2, int16_t y2) override;
  void OutTextXY(int16_t x, int16_t y, std::string_view text) override;

  bool KeyAvailable() override;
  uint8_t ReadKey() override;

  void StartTone(uint16_t hz) override { tone_.Play(hz); }
  void StopTone() override { tone_.Play(0); }

  ClockReading TimeOfDay() override;
  uint16_t RandomBelow(uint16_t n) override { return random_.Below(n); }
  void SeedRandomFromClock() override;

 private:
  void RequireGraphics() const;
  void Drawn();
  void PresentIfDue();
  void Pump();
  void Handle(const SDL_Event& event);
  void HandleKeyDown(const SDL_KeyboardEvent& key);
  void Wait(int longestMs);
  void StopIfQuitRequested() const;
  bool KeyWaiting() const { return !keys_.Empty() || breakRequested_; }

  Window window_;
  bool windowTried_ = false;
  Framebuffer screen_;
  bool dirty_ = false;
  Clock::time_point lastPresent_{};
  SquareTone tone_;
  KeyQueue keys_;
  bool breakRequested_ = false;
  bool quitRequested_ = false;
  ClockReading lastReading_{};
  RandomSource random_;
};

void SdlPlatform::InitGraph() {
  if (!windowTried_) {
    windowTried_ = true;
    window_.Open();
  }
  screen_.Reset();
  Drawn();
}

void SdlPlatform::RequireGraphics() const {
  if (!window_.IsOpen()) throw ProgramStop{1, kGraphicsNotInitialized, ""};
}

void SdlPlatform::SetColor(int16_t colour) {
  RequireGraphics();
  screen_.SetColor(colour);
}

void SdlPlatform::SetFillStyle(int16_t pattern, int16_t colour) {
  RequireGraphics();
  screen_.SetFillStyle(pattern, colour);
}

void SdlPlatform::Bar(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  RequireGraphics();
  screen_.Bar(x1, y1, x2, y2);
  Drawn();
}

void SdlPlatform::Line(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  RequireGraphics();
  screen_.Line(x1, y1, x2, y2);
  Drawn();
}

void SdlPlatform::OutTextXY(int16_t x, int16_t y, std::string_view text) {
  RequireGraphics();
  screen_.OutTextXY(x, y, text);
  Drawn();
}

void SdlPlatform::Drawn() {
  dirty_ = true;
  PresentIfDue();
}

// At most one frame per display frame; a change drawn sooner is shown at the next draw, poll
// or wait once the frame is due, and waits are cut short to meet that moment.
void SdlPlatform::PresentIfDue() {
  if (!dirty_ || !window_.IsOpen()) return;
  const auto now = Clock::now();
  if (now - lastPresent_ < window_.FrameInterval()) return;
  window_.Present(screen_);
  lastPresent_ = now;
  dirty_ = false;
}

void SdlPlatform::Pump() {
  if (!window_.IsOpen()) return;
  SDL_Event event;
  // Keys beyond the buffer's room stay in the window's event queue until the game reads.
  while (keys_.Room() >= 2 && SDL_PollEvent(&event) != 0) Handle(event);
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
      // The window was uncovered, resized or restored: show the screen again.
      dirty_ = true;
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
      dirty_ = true;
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
  Pump();
  PresentIfDue();
}

void SdlPlatform::StopIfQuitRequested() const {
  if (quitRequested_) throw ProgramStop{255, kBreakReport, ""};
}

bool SdlPlatform::KeyAvailable() {
  Pump();
  PresentIfDue();
  StopIfQuitRequested();
  if (KeyWaiting()) return true;
  Wait(kIdlePollMs);
  StopIfQuitRequested();
  return KeyWaiting();
}

uint8_t SdlPlatform::ReadKey() {
  for (;;) {
    Pump();
    PresentIfDue();
    StopIfQuitRequested();
    if (breakRequested_) throw ProgramStop{255, kBreakReport, ""};
    if (!keys_.Empty()) return keys_.Pop();
    Wait(kReadKeyWaitMs);
  }
}

ClockReading SdlPlatform::TimeOfDay() {
  Pump();
  PresentIfDue();
  StopIfQuitRequested();
  ClockReading reading = LocalTimeOfDay();
  if (reading == lastReading_) {
    Wait(kIdlePollMs);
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
