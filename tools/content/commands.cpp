// The command line of himur-content and its three commands: build (sources to .dat files),
// check (a .dat folder against the game's limits) and show (a .dat folder in reading order).
#include "commands.h"

#include <string>
#include <string_view>
#include <vector>

#include "dat_folder.h"
#include "dat_writer.h"
#include "diagnostics.h"
#include "pack_limits.h"
#include "pack_show.h"
#include "source_folder.h"
#include "text/printable_text.h"

namespace himur::content {
namespace {

constexpr const char* kUsage =
    "usage: himur-content build [--strict] SRC OUT   UTF-8 sources -> the game's .dat files\n"
    "       himur-content check [--strict] DIR       check a folder of .dat files\n"
    "       himur-content show DIR                   print a .dat folder in reading order\n"
    "--strict makes warnings fail like errors.\n";

int Status(const Diagnostics& diagnostics, const CommandOptions& options) {
  if (diagnostics.ErrorCount() > 0) return 1;
  if (options.strict && diagnostics.WarningCount() > 0) return 1;
  return 0;
}

size_t QuestionCount(const ContentPack& pack) {
  size_t count = 0;
  for (const auto& file : pack.questionFiles) count += file.questions.size();
  return count;
}

std::string Summary(const ContentPack& pack) {
  std::string text = std::to_string(pack.subjects.size()) + " subjects, " +
                     std::to_string(QuestionCount(pack)) + " questions";
  for (const auto& file : pack.messageFiles) {
    text += ", " + std::to_string(file.messages.size()) + " remarks in " + file.name;
  }
  return text;
}

// A path as a report prints it: one line, nothing a terminal would obey.
std::string Shown(const std::filesystem::path& path) {
  return EscapeForReport(path.string(), true);
}

int Usage(std::ostream& err) {
  err << kUsage;
  return 2;
}

}  // namespace

int RunBuild(const std::filesystem::path& source, const std::filesystem::path& out,
             const CommandOptions& options, std::ostream& out_stream, std::ostream& err_stream) {
  Diagnostics diagnostics;
  const ContentPack pack = ReadSourceFolder(source, diagnostics);
  CheckPackLimits(pack, Severity::kError, diagnostics);
  if (Status(diagnostics, options) == 0) WriteDatFolder(pack, out, diagnostics);
  diagnostics.Print(err_stream);
  const int status = Status(diagnostics, options);
  if (status == 0) {
    out_stream << Shown(out) << ": " << Summary(pack) << '\n';
  } else {
    err_stream << Shown(out) << ": not written\n";
  }
  return status;
}

int RunCheck(const std::filesystem::path& folder, const CommandOptions& options,
             std::ostream& out_stream, std::ostream&) {
  Diagnostics diagnostics;
  const ContentPack pack = ReadDatFolder(folder, diagnostics);
  CheckPackLimits(pack, Severity::kWarning, diagnostics);
  diagnostics.Print(out_stream);
  const int status = Status(diagnostics, options);
  if (status == 0) out_stream << Shown(folder) << ": " << Summary(pack) << ", ok\n";
  return status;
}

int RunShow(const std::filesystem::path& folder, std::ostream& out_stream,
            std::ostream& err_stream) {
  Diagnostics diagnostics;
  const ContentPack pack = ReadDatFolder(folder, diagnostics);
  ShowPack(pack, out_stream);
  diagnostics.Print(err_stream);
  return diagnostics.ErrorCount() > 0 ? 1 : 0;
}

int RunCommandLine(int argc, const char* const* argv, std::ostream& out_stream,
                   std::ostream& err_stream) {
  std::vector<std::string_view> words;
  CommandOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view word = argv[i];
    if (word == "--strict") {
      options.strict = true;
    } else if (word == "--help" || word == "-h") {
      out_stream << kUsage;
      return 0;
    } else if (word.starts_with("--")) {
      err_stream << "unknown option " << EscapeForReport(word, true) << '\n';
      return Usage(err_stream);
    } else {
      words.push_back(word);
    }
  }
  if (words.empty()) return Usage(err_stream);
  const std::string_view command = words[0];
  if (command == "build" && words.size() == 3) {
    return RunBuild(words[1], words[2], options, out_stream, err_stream);
  }
  if (command == "check" && words.size() == 2) {
    return RunCheck(words[1], options, out_stream, err_stream);
  }
  if (command == "show" && words.size() == 2 && !options.strict) {
    return RunShow(words[1], out_stream, err_stream);
  }
  return Usage(err_stream);
}

}  // namespace himur::content
