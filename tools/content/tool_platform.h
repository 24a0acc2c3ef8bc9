// The platform the content layer runs on inside the authoring tool: no screen, no keys, no
// sound; the tool never draws, and reads every record in order instead of picking.
#pragma once

#include "platform/silent_platform.h"

namespace himur::content {

using ToolPlatform = SilentPlatform;

}  // namespace himur::content
