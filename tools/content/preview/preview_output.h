// Writing a preview into a folder: a PNG file for every screen and the contact sheet
// index.html, from a pack and the same pack as .dat files.
#pragma once

#include <filesystem>

#include "messages/diagnostics.h"
#include "rules/content_pack.h"

namespace himur::content {

// The number of screens written, or -1 after an error (the game stopped, or a file could
// not be written).
int WritePreview(const ContentPack& pack, const std::filesystem::path& datFolder,
                 const std::filesystem::path& out, Diagnostics& diagnostics);

}  // namespace himur::content
