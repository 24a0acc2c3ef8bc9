// Writing a preview into a folder: a PNG file for every screen and the contact sheet
// index.html, from a pack and the same pack as .dat files.
#pragma once

#include <cstddef>
#include <filesystem>

#include "messages/diagnostics.h"
#include "rules/content_pack.h"

namespace himur::content {

// The number of screens written. The game stopping on the pack, and a file that cannot be
// written, are errors; the preview is then incomplete.
size_t WritePreview(const ContentPack& pack, const std::filesystem::path& datFolder,
                    const std::filesystem::path& out, Diagnostics& diagnostics);

}  // namespace himur::content
