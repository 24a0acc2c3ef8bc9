// The signal thread: sigwait on the blocked stop signals; during start-up the break report
// and exit status 255 at once, afterwards a flag and an SDL quit event.
#include "platform/sdl/stop_signals.h"

#include <SDL.h>
#include <pthread.h>

#include "platform/sdl/immediate_stop.h"

namespace himur {

namespace {

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

}  // namespace

StopSignals::StopSignals() {
  sigemptyset(&signals_);
  for (const int number : kStopSignals) sigaddset(&signals_, number);
  pthread_sigmask(SIG_BLOCK, &signals_, nullptr);
  // SDL's own handlers would only see the signals after they are taken here.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  watcher_ = std::thread([this] { Watch(); });
}

StopSignals::~StopSignals() {
  phase_.store(kClosing);
  pthread_kill(watcher_.native_handle(), SIGHUP);
  watcher_.join();
}

void StopSignals::EventsRunning() {
  int starting = kStarting;
  phase_.compare_exchange_strong(starting, kRunning);
}

void StopSignals::Watch() {
  for (;;) {
    int number = 0;
    if (sigwait(&signals_, &number) != 0) continue;
    int phase = kStarting;
    if (phase_.compare_exchange_strong(phase, kClosing)) EndNowWithBreakReport();
    if (phase == kClosing) return;
    requested_.store(true);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
  }
}

}  // namespace himur
