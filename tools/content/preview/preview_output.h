// Writing a preview into a folder: a PNG file for every screen and the contact sheet
// index.html, from a pack and the same pack as .dat files.
#pragma once

#include <cstddef>
#include <filesystem>
#include <vector>

#include "messages/diagnostics.h"
#include "preview/pack_preview.h"
#include "rules/content_pack.h"

namespace himur::content {

// Every screen as OUT/NAME.png (the folder made when missing), in the order taken. The game
// stopping on the pack, and a file that cannot be written, are errors; the screens are then
// those written before.
std::vector<PreviewScreen> WritePreviewPictures(const ContentPack& pack,
                                                const std::filesystem::path& datFolder,
                                                const std::filesystem::path& out,
                                                Diagnostics& diagnostics);

// The pictures and the page OUT/index.html that shows them; the number of screens written. The game
// stopping on the pack, and a file that cannot be written, are errors; the preview is then
// incomplete.
size_t WritePreview(const ContentPack& pack, const std::filesystem::path& datFolder,
                    const std::filesystem::path& out, Diagnostics& diagnostics);

}  // namespace himur::content
