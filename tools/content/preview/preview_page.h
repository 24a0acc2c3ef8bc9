// The contact sheet of a preview: one HTML page showing every screen in a grid, each with
// what it is and the source file and line of every text on it.
#pragma once

#include <string>
#include <vector>

#include "messages/language.h"
#include "preview/pack_preview.h"

namespace himur::content {

// `screens` in the order they were taken, of `sample`; each screen's picture is NAME.png
// beside the page. Its headings and places are worded in `language`, the texts of the pack as
// they are.
std::string PreviewPage(const std::string& packName, const std::vector<PreviewScreen>& screens,
                        const PreviewSample& sample, Language language);

}  // namespace himur::content
