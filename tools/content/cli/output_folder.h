// The output folder of a build replaced by the pack's .dat files all at once: written into a
// locked temporary folder beside it and moved into place.
#pragma once

#include <filesystem>

#include "messages/diagnostics.h"
#include "rules/content_pack.h"

namespace himur::content {

// Replaces the folder `out` by the pack's files: on any failure (an error) `out` is left as
// it was and nothing is left beside it. An existing `out` is replaced only when it holds
// nothing but .dat files (a folder this tool wrote before). The temporary folders of builds
// that were stopped are removed first.
void WriteDatFolder(const ContentPack& pack, const std::filesystem::path& out,
                    Diagnostics& diagnostics);

}  // namespace himur::content
