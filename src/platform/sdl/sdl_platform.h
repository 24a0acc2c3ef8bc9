// The real platform: a window, keyboard, speaker, clock and random source over SDL2.
#pragma once

#include <memory>

#include "platform/platform.h"

namespace himur {

std::unique_ptr<Platform> MakeSdlPlatform();

}  // namespace himur
