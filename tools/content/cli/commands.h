// The commands of the authoring tool, each returning the exit status: 0 done, 1 errors
// (or warnings under `strict`), 2 a wrong command line.
#pragma once

#include <filesystem>
#include <ostream>

#include "messages/language.h"

namespace himur::content {

struct CommandOptions {
  bool strict = false;                     // warnings fail like errors
  bool sheetPerSubject = false;            // export: a sheet (or a table) for every subject
  Language language = Language::kEnglish;  // of every message
  // Of every message: the command line's, or the page's for a caller that words the messages
  // of the same run as the page shows them.
  Wording wording = Wording::kCommandLine;
};

int RunBuild(const std::filesystem::path& source, const std::filesystem::path& out,
             const CommandOptions& options, std::ostream& out_stream, std::ostream& err_stream);
int RunCheck(const std::filesystem::path& folder, const CommandOptions& options,
             std::ostream& out_stream, std::ostream& err_stream);
int RunShow(const std::filesystem::path& folder, const CommandOptions& options,
            std::ostream& out_stream, std::ostream& err_stream);
int RunPreview(const std::filesystem::path& source, const std::filesystem::path& out,
               const CommandOptions& options, std::ostream& out_stream, std::ostream& err_stream);
int RunTemplate(const std::filesystem::path& file, const CommandOptions& options,
                std::ostream& out_stream, std::ostream& err_stream);
int RunExport(const std::filesystem::path& folder, const std::filesystem::path& file,
              const CommandOptions& options, std::ostream& out_stream, std::ostream& err_stream);

// Parses the command line (argv[1..]) and runs the command, its messages in `language` and
// `wording`.
int RunCommandLine(int argc, const char* const* argv, std::ostream& out_stream,
                   std::ostream& err_stream, Language language = Language::kEnglish,
                   Wording wording = Wording::kCommandLine);

}  // namespace himur::content
