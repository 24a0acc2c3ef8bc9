// The game's .dat files of a content pack: CP862 lines with CR LF ends and counts on line 1,
// as bytes and written into a folder.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "messages/diagnostics.h"
#include "rules/content_pack.h"

namespace himur::content {

// The name and the bytes of every file of the pack: "subject.dat", the question files, the
// message files, then "wrong.dat" when a question has own wrong answers.
std::vector<std::pair<std::string, std::string>> DatFiles(const ContentPack& pack);

// Writes every file of the pack as a new file into `folder`, made for them; a file that cannot be
// written is an error at its name in `shownFolder`, the folder as messages name it.
void WriteDatFiles(const ContentPack& pack, const std::filesystem::path& folder,
                   const std::filesystem::path& shownFolder, Diagnostics& diagnostics);

}  // namespace himur::content
