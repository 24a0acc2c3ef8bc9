// The shared polls and waits: each asks the backend for events, shows what is due and honours
// stops before it looks at the keys or the clock; only the waits sleep.
#include "platform/polling_platform.h"

#include "platform/program_stop.h"

namespace himur {

void PollingPlatform::QueueKeyBytes(const KeyTranslation& translation) {
  if (keys_.Room() < translation.count) return;
  for (uint8_t i = 0; i < translation.count; ++i) keys_.Push(translation.bytes[i]);
}

bool PollingPlatform::TakeGameKey(const KeyTranslation& translation) {
  switch (translation.kind) {
    case KeyTranslation::Kind::kBytes:
      QueueKeyBytes(translation);
      return true;
    case KeyTranslation::Kind::kBreak:
      RequestBreak();
      return true;
    case KeyTranslation::Kind::kToggleFullScreen:
    case KeyTranslation::Kind::kNothing:
      break;
  }
  return false;
}

bool PollingPlatform::KeyAvailable() {
  Pump();
  PresentIfDue();
  StopIfRequested();
  return KeyWaiting();
}

uint8_t PollingPlatform::ReadKey() {
  for (;;) {
    Pump();
    PresentIfDue();
    StopIfRequested();
    if (breakRequested_) throw ProgramStop{kBreakStatus, kBreakReport, ""};
    if (!keys_.Empty()) return keys_.Pop();
    Wait(kUntilAnEvent);
  }
}

// The reading is taken without showing anything, so that showing a frame never makes it
// late; the waits between readings show what is due.
ClockReading PollingPlatform::TimeOfDay() {
  Pump();
  StopIfRequested();
  lastRead_ = ReadingAt(Now());
  return lastRead_;
}

void PollingPlatform::SeedRandomFromClock() {
  random_.Seed(SeedOf(ReadingAt(Now())));
}

void PollingPlatform::WaitForKeyOrClock(const ClockReading& after, uint16_t hundredths) {
  WaitUntilPast(after, hundredths, true);
}

void PollingPlatform::WaitForClock(const ClockReading& after, uint16_t hundredths) {
  WaitUntilPast(after, hundredths, false);
}

// One sleep for the whole wait when nothing happens meanwhile: an event (a key the wait
// does not end for, a window event) or a frame that falls due only splits it in two.
void PollingPlatform::WaitUntilPast(const ClockReading& after, uint16_t hundredths, bool keyEnds) {
  for (;;) {
    Pump();
    PresentIfDue();
    StopIfRequested();
    if (keyEnds && KeyWaiting()) break;
    const int sleepMs = WaitSleepMs(Now(), after, hundredths, lastRead_);
    if (sleepMs == 0) break;
    Wait(sleepMs);
  }
}

}  // namespace himur
