// Reading of an author's source folder (UTF-8, reading order: subjects/NAME.txt and
// remarks/true.txt, false.txt, time.txt) into a content pack of game bytes.
#pragma once

#include <filesystem>

#include "messages/diagnostics.h"
#include "rules/content_pack.h"

namespace himur::content {

// Every problem of the sources is reported with its file and line; the pack holds what could
// be read (use it only when no error was reported).
ContentPack ReadSourceFolder(const std::filesystem::path& source, Diagnostics& diagnostics);

// A settings.txt read and checked on its own (the page's chosen settings): each problem is
// an error at its line.
QuizSettings ReadSettingsSource(const std::filesystem::path& path, Diagnostics& diagnostics);

}  // namespace himur::content
