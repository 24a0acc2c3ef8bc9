// The real platform over SDL2: placeholder until the window lands.
#include "platform/sdl_platform.h"

#include <SDL.h>

namespace himur {

std::unique_ptr<Platform> MakeSdlPlatform() { return nullptr; }

}  // namespace himur
