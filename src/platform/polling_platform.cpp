// The shared polls: each asks the backend for events, shows what is due and honours stops
// before it looks at the keys or the clock, and sleeps only as the clock rules allow.
#include "platform/polling_platform.h"

#include "platform/local_clock.h"
#include "platform/program_stop.h"

namespace himur {

void PollingPlatform::QueueKeyBytes(const KeyTranslation& translation) {
  if (keys_.Room() < translation.count) return;
  for (uint8_t i = 0; i < translation.count; ++i) keys_.Push(translation.bytes[i]);
}

bool PollingPlatform::KeyAvailable() {
  Pump();
  PresentIfDue();
  StopIfRequested();
  if (KeyWaiting()) return true;
  Wait(KeyboardPollSleepMs(LocalTimeNow()));
  pacing_.KeyboardPollSlept();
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

// The reading is taken before anything is shown, so that showing a frame never makes it
// late; a poll that must sleep shows what is due first, its sleep absorbing the cost.
ClockReading PollingPlatform::TimeOfDay() {
  Pump();
  StopIfRequested();
  ClockReading reading = ReadingAt(LocalTimeNow());
  if (pacing_.MustSleepBefore(reading)) {
    PresentIfDue();
    Wait(ClockPollSleepMs(LocalTimeNow()));
    StopIfRequested();
    reading = ReadingAt(LocalTimeNow());
  }
  pacing_.Handed(reading);
  return reading;
}

void PollingPlatform::SeedRandomFromClock() {
  random_.Seed(SeedOf(ReadingAt(LocalTimeNow())));
}

}  // namespace himur
