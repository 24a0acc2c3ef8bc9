// The device operations the game relies on: a 640x480 16-colour screen with an 8x8 font, a
// byte-wise keyboard, a one-voice tone, the time of day and a random source.
#pragma once

#include <cstdint>
#include <string_view>

namespace himur {

struct ClockReading {
  uint16_t hour = 0;
  uint16_t minute = 0;
  uint16_t second = 0;
  uint16_t hundredths = 0;

  friend constexpr bool operator==(const ClockReading&, const ClockReading&) = default;
};

class Platform {
 public:
  virtual ~Platform() = default;

  // Graphics surface. Colour numbers show as their value modulo 16.
  virtual void InitGraph() = 0;
  virtual void SetColor(int16_t colour) = 0;
  virtual void SetFillStyle(int16_t pattern, int16_t colour) = 0;
  virtual void Bar(int16_t x1, int16_t y1, int16_t x2, int16_t y2) = 0;
  virtual void Line(int16_t x1, int16_t y1, int16_t x2, int16_t y2) = 0;
  virtual void OutTextXY(int16_t x, int16_t y, std::string_view text) = 0;

  // Keyboard: bytes of a PC keyboard; an extended key gives 0, then its scan code.
  virtual bool KeyAvailable() = 0;
  virtual uint8_t ReadKey() = 0;

  // Tone generator.
  virtual void StartTone(uint16_t hz) = 0;
  virtual void StopTone() = 0;

  // Clock and random source.
  virtual ClockReading TimeOfDay() = 0;
  virtual uint16_t RandomBelow(uint16_t n) = 0;
  virtual void SeedRandomFromClock() = 0;

  // A text as the screen shows it (CP862 in visual order), offered to those who cannot see
  // the screen: the browser hands it to screen readers; the desktop has no use for it.
  virtual void OfferToReaders(std::string_view /*visual*/) {}

  // Waits for the clock, called by loops that poll KeyAvailable and TimeOfDay between them
  // and keep their own rule for when to stop. They return once the clock reads `hundredths`
  // (1..100) or more hundredths past `after` on the time of day, WaitForKeyOrClock also
  // once a key is waiting: the first moment at which the caller's next poll can find its
  // rule met, never later. A platform without a way to sleep returns at once, and the
  // caller's loop polls on.
  virtual void WaitForKeyOrClock(const ClockReading& /*after*/, uint16_t /*hundredths*/) {}
  virtual void WaitForClock(const ClockReading& /*after*/, uint16_t /*hundredths*/) {}
};

// The hundredths from a reading to the first reading of the next second.
constexpr uint16_t HundredthsToNextSecond(const ClockReading& reading) {
  return static_cast<uint16_t>(100 - reading.hundredths);
}

}  // namespace himur
