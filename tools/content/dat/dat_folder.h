// Reading a folder of .dat files into a content pack with the game's own content layer, so
// that the tool sees exactly what the game would; every reading failure becomes an error.
#pragma once

#include <filesystem>

#include "messages/diagnostics.h"
#include "rules/content_pack.h"

namespace himur::content {

ContentPack ReadDatFolder(const std::filesystem::path& folder, Diagnostics& diagnostics);

}  // namespace himur::content
