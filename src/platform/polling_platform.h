// The keyboard, clock and random source of the real platforms, written once over the small
// poll-and-wait interface that each backend gives (SDL, the browser).
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/clock_rules.h"
#include "platform/framebuffer_platform.h"
#include "platform/key_ring.h"
#include "platform/local_clock.h"
#include "platform/physical_keys.h"
#include "platform/random_source.h"

namespace himur {

class PollingPlatform : public FramebufferPlatform {
 public:
  // Whether a key is waiting, without sleeping.
  bool KeyAvailable() final;
  // The next key byte, waiting for events while there is none; a break ends the program.
  uint8_t ReadKey() final;
  // The clock's reading, without sleeping.
  ClockReading TimeOfDay() final;
  uint16_t RandomBelow(uint16_t n) final { return random_.Below(n); }
  void SeedRandomFromClock() final;
  // Sleep in the backend's waits until the reading that can end them, waking for events
  // (and WaitForKeyOrClock returning for a key) and for the frames due meanwhile: the only
  // sleeps of a loop that polls the keyboard and the clock.
  void WaitForKeyOrClock(const ClockReading& after, uint16_t hundredths) final;
  void WaitForClock(const ClockReading& after, uint16_t hundredths) final;

 protected:
  // A wait with no time limit: until an event arrives.
  static constexpr int kUntilAnEvent = -1;

  // The backend's side, in the order every poll calls them: take what the devices hold
  // without waiting, show what was drawn once it is due, end the program (ProgramStop) when
  // a stop was asked for.
  virtual void Pump() {}
  virtual void PresentIfDue() {}
  virtual void StopIfRequested() {}
  // Sleeps until an event arrives or `longestMs` have passed (kUntilAnEvent: no limit).
  virtual void Wait(int longestMs) = 0;
  // The local time of day, which the clock and every sleep are worked out from.
  virtual LocalTime Now() { return LocalTimeNow(); }

  // A key's bytes join the ring when they all fit; a break request is kept for the next read.
  void QueueKeyBytes(const KeyTranslation& translation);
  // Takes what a translated key means to the game: its bytes, or a break request. False for a
  // key that means nothing to it: none at all, or the full-screen toggle, the backend's own.
  bool TakeGameKey(const KeyTranslation& translation);
  void RequestBreak() { breakRequested_ = true; }
  size_t KeyRoom() const { return keys_.Room(); }

 private:
  bool KeyWaiting() const { return !keys_.Empty() || breakRequested_; }
  void WaitUntilPast(const ClockReading& after, uint16_t hundredths, bool keyEnds);

  KeyRing keys_;
  bool breakRequested_ = false;
  ClockReading lastRead_{};  // the reading TimeOfDay last handed out
  RandomSource random_;
};

}  // namespace himur
