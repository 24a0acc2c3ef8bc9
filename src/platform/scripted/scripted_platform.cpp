// Deterministic devices for driving the game headless: keys and draws from their scripts,
// time from a fake clock that moves on at every reading.
#include "platform/scripted/scripted_platform.h"

#include <string>

#include "platform/clock_rules.h"

namespace himur {

ScriptedPlatform::ScriptedPlatform() = default;

void ScriptedPlatform::PushKeys(std::string_view bytes) {
  for (const char c : bytes) PushKey(static_cast<uint8_t>(c));
}

void ScriptedPlatform::PushKey(uint8_t byte) {
  keys_.push_back({now_, byte});
}

void ScriptedPlatform::PushKeyAt(int64_t atHundredths, uint8_t byte) {
  keys_.push_back({atHundredths, byte});
}

void ScriptedPlatform::PushDraws(std::initializer_list<uint16_t> results) {
  scriptedDraws_.insert(scriptedDraws_.end(), results.begin(), results.end());
}

void ScriptedPlatform::InitGraph() {
  ++initGraphCalls_;
  OpenGraphics(graphicsAvailable_);
}

bool ScriptedPlatform::KeyAvailable() {
  return !keys_.empty() && keys_.front().at <= now_;
}

uint8_t ScriptedPlatform::ReadKey() {
  ++readKeyCalls_;
  if (keys_.empty()) {
    throw KeyScriptEnded{};
  }
  const ScriptedKey key = keys_.front();
  keys_.pop_front();
  if (key.at > now_) now_ = key.at;  // waiting for the key lets the time pass
  return key.byte;
}

void ScriptedPlatform::StartTone(uint16_t hz) {
  tones_.push_back({hz, now_});
}

void ScriptedPlatform::StopTone() {
  tones_.push_back({0, now_});
}

ClockReading ScriptedPlatform::ReadingOf(int64_t hundredths) const {
  const int64_t t = hundredths % (24 * 360000);
  ClockReading r;
  r.hour = static_cast<uint16_t>(t / 360000);
  r.minute = static_cast<uint16_t>(t / 6000 % 60);
  r.second = static_cast<uint16_t>(t / 100 % 60);
  r.hundredths = static_cast<uint16_t>(t % 100);
  return r;
}

ClockReading ScriptedPlatform::TimeOfDay() {
  ++clockReadings_;
  const ClockReading reading = ReadingOf(now_);
  now_ += clockStep_;
  return reading;
}

void ScriptedPlatform::WaitForKeyOrClock(const ClockReading& after, uint16_t hundredths) {
  PassTime(after, hundredths, true);
}

void ScriptedPlatform::WaitForClock(const ClockReading& after, uint16_t hundredths) {
  PassTime(after, hundredths, false);
}

// now_ is the time of the next reading; each reading skipped moves it on by a clock step,
// as the reading would have. The keyboard is asked at each reading skipped, where the
// polling loop would have asked it, and not at the reading the wait ends before.
void ScriptedPlatform::PassTime(const ClockReading& after, uint16_t hundredths, bool keyEnds) {
  ++clockWaits_;
  if (clockStep_ <= 0) return;
  while (HundredthsPast(after, ReadingOf(now_)) < hundredths && !(keyEnds && KeyAvailable())) {
    now_ += clockStep_;
  }
}

uint16_t ScriptedPlatform::RandomBelow(uint16_t n) {
  uint16_t result = 0;
  if (!scriptedDraws_.empty()) {
    result = scriptedDraws_.front();
    scriptedDraws_.pop_front();
    if (n == 0 ? result != 0 : result >= n) {
      throw DrawScriptBroken("scripted draw " + std::to_string(result) + " is not below " +
                             std::to_string(n));
    }
  } else if (n > 0) {
    result = static_cast<uint16_t>(std::uniform_int_distribution<uint32_t>(0, n - 1u)(fallback_));
  }
  draws_.push_back({n, result});
  return result;
}

void ScriptedPlatform::SeedRandomFromClock() {
  ++seedCalls_;
}

}  // namespace himur
