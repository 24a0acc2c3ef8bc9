// The small content folder the screenshots are taken over: five subjects, a few questions of
// each level, and the three remark files, built from the quiz shot_content.csv.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace himur::screenshots {

// UTF-8 Hebrew in reading order to CP862 bytes in visual order, as the authoring tool
// converts it; std::invalid_argument for a text the game's font cannot show.
std::string VisualCp862(std::string_view utf8);

// Writes the .dat files into the existing `folder`; std::runtime_error with the tool's
// messages when the quiz does not build.
void WriteShotContent(const std::filesystem::path& folder);

}  // namespace himur::screenshots
