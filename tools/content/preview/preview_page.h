// The contact sheet of a preview: one HTML page showing every screen in a grid, each with
// what it is and the source file and line of every text on it, below a line for each subject
// on how its wrong answers are drawn.
#pragma once

#include <string>
#include <vector>

#include "messages/language.h"
#include "preview/pack_preview.h"

namespace himur::content {

// `screens` in the order they were taken, of `sample`; each screen's picture is NAME.png
// beside the page. `drawNotes` are shown above them, a line each (how each subject's wrong
// answers are drawn). Its headings, places and notes are worded in `language`, the texts of
// the pack as they are.
std::string PreviewPage(const std::string& packName, const std::vector<PreviewScreen>& screens,
                        const PreviewSample& sample, const std::vector<Message>& drawNotes,
                        Language language);

}  // namespace himur::content
