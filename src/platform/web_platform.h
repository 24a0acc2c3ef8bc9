// The browser's platform: the framebuffer painted onto the page's canvas, keys from the page
// through the shared US key tables, a Web Audio tone, and waits that give the page its turn.
#pragma once

#include <cstdint>

#include "platform/clock_rules.h"
#include "platform/framebuffer_platform.h"
#include "platform/physical_keys.h"
#include "platform/random_source.h"
#include "platform/sdl_key_queue.h"

namespace himur {

// Thrown from a wait when the page asks for the program to start afresh (a new pack).
struct WebRestart {};

// What the page does with a key-down: leave it to the browser, keep it from the browser, or
// keep it and toggle full screen.
enum class WebKeyUse : int { kPassOn = 0, kKeep = 1, kToggleFullScreen = 2 };

class WebPlatform final : public FramebufferPlatform {
 public:
  WebPlatform();
  ~WebPlatform() override;
  WebPlatform(const WebPlatform&) = delete;
  WebPlatform& operator=(const WebPlatform&) = delete;

  void InitGraph() override;
  bool KeyAvailable() override;
  uint8_t ReadKey() override;
  void StartTone(uint16_t hz) override;
  void StopTone() override;
  ClockReading TimeOfDay() override;
  uint16_t RandomBelow(uint16_t n) override { return random_.Below(n); }
  void SeedRandomFromClock() override;

  // A key-down from the page, queued as the bytes of the shared key tables; `reported` is
  // the character the browser reports for it (0: none).
  WebKeyUse TakeKey(uint16_t usage, KeyModifiers modifiers, bool withMeta, uint8_t reported);

 protected:
  void Drawn(const ScreenRect& area) override;

 private:
  // Gives the page its turn until a key arrives or `longestMs` pass (-1: until a key).
  void Wait(int longestMs);
  bool KeyWaiting() const { return !keys_.Empty() || breakRequested_; }

  KeyQueue keys_;
  bool breakRequested_ = false;
  ClockPacing pacing_;
  RandomSource random_;
};

}  // namespace himur
