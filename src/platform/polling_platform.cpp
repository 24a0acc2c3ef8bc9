// The shared polls: each asks the backend for events, shows what is due and honours stops
// before it looks at the keys or the clock, and sleeps only as the clock rules allow.
#include "platform/polling_platform.h"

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
  const LocalTime now = Now();
  if (!pacing_.PollMaySleep(ReadingAt(now))) return false;
  Wait(KeyboardPollSleepMs(now));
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
  ClockReading reading = ReadingAt(Now());
  if (pacing_.MustSleepBefore(reading)) {
    PresentIfDue();
    Wait(ClockPollSleepMs(Now()));
    StopIfRequested();
    reading = ReadingAt(Now());
  }
  pacing_.Handed(reading);
  return reading;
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
    const int sleepMs = pacing_.WaitSleepMs(Now(), after, hundredths);
    if (sleepMs == 0) break;
    Wait(sleepMs);
  }
  pacing_.WaitEnded(ReadingAt(Now()));
}

}  // namespace himur
