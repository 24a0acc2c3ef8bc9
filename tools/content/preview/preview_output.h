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

struct PreviewPictures {
  std::vector<PreviewScreen> screens;  // in the order taken
  PreviewSample sample = {0, 1};
};

// Every screen as OUT/NAME.png (the folder made when missing), in the order taken; a pack of
// more than kMostPreviewScreens screens sampled. The game stopping on the pack, and a file that
// cannot be written, are errors; the screens are then those written before.
PreviewPictures WritePreviewPictures(const ContentPack& pack,
                                     const std::filesystem::path& datFolder,
                                     const std::filesystem::path& out, Diagnostics& diagnostics);

// When `pictures` are a sample of the pack's screens, a note at `place` that says which.
void NoteSample(const PreviewPictures& pictures, const Place& place, Diagnostics& diagnostics);

// The pictures and the page OUT/index.html that shows them; the number of screens written. The
// game stopping on the pack, and a file that cannot be written, are errors; the folders the
// preview made are then removed again (a folder that was there keeps what was written).
size_t WritePreview(const ContentPack& pack, const std::filesystem::path& datFolder,
                    const std::filesystem::path& out, Diagnostics& diagnostics);

}  // namespace himur::content
