// The scripted platform on which the game runs headless (tests, screenshots, the browser tests'
// reference screens): key and draw scripts on a fake clock, a framebuffer, a tone record.
#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/framebuffer.h"
#include "platform/framebuffer_platform.h"

namespace himur {

// Thrown when the game reads a key past the end of the script; the run fails at once.
struct KeyScriptEnded : std::logic_error {
  KeyScriptEnded() : std::logic_error("the game read a key past the end of the key script") {}
};

// Thrown when a scripted draw is not below the n the game asks for.
struct DrawScriptBroken : std::logic_error {
  using std::logic_error::logic_error;
};

struct ToneEvent {
  uint16_t hz;  // 0 for a StopTone
  int64_t atHundredths;
};

struct RandomDraw {
  uint16_t n;
  uint16_t result;
};

class ScriptedPlatform : public FramebufferPlatform {
 public:
  ScriptedPlatform();

  // --- Script set-up -------------------------------------------------------------------
  // Keys available from now on, in order.
  void PushKeys(std::string_view bytes);
  void PushKey(uint8_t byte);
  // A key that becomes available at the given fake time (hundredths since midnight).
  void PushKeyAt(int64_t atHundredths, uint8_t byte);
  // Draw results handed out in order by RandomBelow; after them draws come from a seeded
  // generator. A scripted value must lie below the n asked for (else DrawScriptBroken).
  void PushDraws(std::initializer_list<uint16_t> results);
  void SeedFallbackRandom(uint32_t seed) { fallback_.seed(seed); }
  // The clock starts at `hundredths` since midnight and moves on by `step` at each reading.
  void SetClock(int64_t hundredths, int64_t step = 1) {
    now_ = hundredths;
    clockStep_ = step;
  }
  // Makes InitGraph fail, as without a display.
  void SetGraphicsAvailable(bool available) { graphicsAvailable_ = available; }

  // --- What happened -------------------------------------------------------------------
  const std::vector<ToneEvent>& Tones() const { return tones_; }
  const std::vector<RandomDraw>& Draws() const { return draws_; }
  size_t KeysLeft() const { return keys_.size(); }
  int64_t Now() const { return now_; }
  int InitGraphCalls() const { return initGraphCalls_; }
  int SeedCalls() const { return seedCalls_; }
  // Counts every graphics operation after InitGraph (colour, fill, bar, line, text).
  int DrawCalls() const { return drawCalls_; }
  int ClockReadings() const { return clockReadings_; }
  int ReadKeyCalls() const { return readKeyCalls_; }
  // Calls of WaitForKeyOrClock and WaitForClock.
  int ClockWaits() const { return clockWaits_; }
  // The texts offered to screen readers, in order.
  const std::vector<std::string>& OfferedTexts() const { return offered_; }

  // --- Platform ------------------------------------------------------------------------
  void InitGraph() override;
  bool KeyAvailable() override;
  uint8_t ReadKey() override;
  void StartTone(uint16_t hz) override;
  void StopTone() override;
  ClockReading TimeOfDay() override;
  uint16_t RandomBelow(uint16_t n) override;
  void SeedRandomFromClock() override;
  // The fake time passes as the caller's polling loop would move it, one clock step for
  // each reading it would take, up to the first reading the wait is for (or a key); no
  // reading is taken. On a stopped clock (a step of 0) they return at once.
  void WaitForKeyOrClock(const ClockReading& after, uint16_t hundredths) override;
  void WaitForClock(const ClockReading& after, uint16_t hundredths) override;
  void OfferToReaders(std::string_view visual) override { offered_.emplace_back(visual); }

 protected:
  void Drawn(const ScreenRect&) override { ++drawCalls_; }

 private:
  struct ScriptedKey {
    int64_t at;
    uint8_t byte;
  };

  ClockReading ReadingOf(int64_t hundredths) const;
  void PassTime(const ClockReading& after, uint16_t hundredths, bool keyEnds);

  std::deque<ScriptedKey> keys_;
  std::deque<uint16_t> scriptedDraws_;
  std::vector<RandomDraw> draws_;
  std::vector<ToneEvent> tones_;
  std::vector<std::string> offered_;
  std::mt19937 fallback_{12345};
  int64_t now_ = 12 * 360000;  // noon
  int64_t clockStep_ = 1;
  bool graphicsAvailable_ = true;
  int initGraphCalls_ = 0;
  int seedCalls_ = 0;
  int drawCalls_ = 0;
  int clockReadings_ = 0;
  int readKeyCalls_ = 0;
  int clockWaits_ = 0;
};

// Hundredths since midnight of a time of day.
constexpr int64_t At(int hour, int minute, int second, int hundredths = 0) {
  return ((hour * 60 + minute) * 60 + second) * 100LL + hundredths;
}

}  // namespace himur
