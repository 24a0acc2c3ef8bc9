// What the tool's commands do to a pack, without the command line and without the output
// folder: shared by himur-content and the page, which name their files their own way.
#pragma once

#include <filesystem>
#include <string>

#include "messages/diagnostics.h"
#include "messages/message.h"
#include "rules/content_pack.h"
#include "sheets/pack_export.h"

namespace himur::content {

// The source of a build: a spreadsheet file or a source folder; any other file is an error.
ContentPack ReadPackSource(const std::filesystem::path& source, Diagnostics& diagnostics);

// The source read and judged by every limit of the game, a text too wide for the screen an
// error (the build's judgement).
ContentPack BuildPack(const std::filesystem::path& source, Diagnostics& diagnostics);

// A .dat folder read as the game reads it and judged by every limit, a text too wide for the
// screen a warning (the check's judgement).
ContentPack CheckDatFolder(const std::filesystem::path& folder, Diagnostics& diagnostics);

// How far an export got: the .dat folder not read (or not expressible as a spreadsheet), the
// spreadsheet not written, or written.
enum class ExportResult { kNotRead, kNotWritten, kWritten };

// Writes the .dat folder `folder` as the spreadsheet `file` (its kind by its extension) with
// its questions laid out as `layout` says, then builds it again and compares the bytes; `pack`
// is the folder as read.
ExportResult ExportPack(const std::filesystem::path& folder, const std::filesystem::path& file,
                        QuestionLayout layout, ContentPack& pack, Diagnostics& diagnostics);

// "16 subjects, 640 questions, 20 remarks in true.dat, ...": what a pack holds.
Message PackSummary(const ContentPack& pack);

// 0 when all is well, 1 after an error (or a warning when `strict`).
int CommandStatus(const Diagnostics& diagnostics, bool strict);

}  // namespace himur::content
