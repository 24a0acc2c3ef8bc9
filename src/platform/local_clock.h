// The system's local time of day to the microsecond, as the clock rules take it.
#pragma once

#include "platform/clock_rules.h"

namespace himur {

LocalTime LocalTimeNow();

}  // namespace himur
