// The signals that end the program like a close (SIGINT, SIGTERM, SIGHUP), taken on a thread
// of their own so that they reach the game at its next poll and wake any wait.
#pragma once

#include <signal.h>

#include <atomic>
#include <thread>

namespace himur {

class StopSignals {
 public:
  // Blocks the signals in this thread and in every thread started after it, and starts
  // the thread that takes them. Construct before SDL starts threads of its own.
  StopSignals();
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // Until this is called a signal ends the process at once with the break report: the
  // program may be held inside a display library that does not return. From then on it
  // sets Requested() and wakes the event wait with a quit event.
  void EventsRunning();
  bool Requested() const { return requested_.load(); }

 private:
  enum Phase { kStarting, kRunning, kClosing };
  void Watch();

  sigset_t signals_{};
  std::atomic<int> phase_{kStarting};
  std::atomic<bool> requested_{false};
  std::thread watcher_;
};

}  // namespace himur
