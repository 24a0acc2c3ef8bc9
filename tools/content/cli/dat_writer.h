// Writing a content pack as the game's .dat files: CP862 lines with CR LF ends and counts on
// line 1, written into a temporary folder beside the target and renamed into place.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "messages/diagnostics.h"
#include "rules/content_pack.h"

namespace himur::content {

// The name and the bytes of every file of the pack: "subject.dat", the question files, then
// the message files.
std::vector<std::pair<std::string, std::string>> DatFiles(const ContentPack& pack);

// Replaces the folder `out` by the pack's files, all at once: on any failure `out` is left as
// it was and nothing is left beside it. An existing `out` is replaced only when it holds
// nothing but .dat files (a folder this tool wrote before). False after an error.
bool WriteDatFolder(const ContentPack& pack, const std::filesystem::path& out,
                    Diagnostics& diagnostics);

}  // namespace himur::content
