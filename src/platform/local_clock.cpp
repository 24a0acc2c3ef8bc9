// The local time from the system clock and the time zone's rules (localtime_r).
#include "platform/local_clock.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace himur {

LocalTime LocalTimeNow() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const auto sinceSecond = now - std::chrono::system_clock::from_time_t(seconds);
  const auto us = std::chrono::duration_cast<std::chrono::microseconds>(sinceSecond).count();
  return {local.tm_hour, local.tm_min, local.tm_sec,
          static_cast<int>(std::clamp<long long>(us, 0, 999999))};
}

}  // namespace himur
