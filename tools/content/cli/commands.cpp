// The command line of himur-content and its commands: build (sources or a spreadsheet to .dat
// files), check (a .dat folder against the game's limits), show (a .dat folder in reading
// order), export (a .dat folder to a spreadsheet), template and preview.
#include "cli/commands.h"

#include <stdlib.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "cli/output_folder.h"
#include "content/content_folder.h"
#include "dat/dat_files.h"
#include "dat/dat_folder.h"
#include "dat/pack_show.h"
#include "files/file_access.h"
#include "messages/diagnostics.h"
#include "messages/message.h"
#include "preview/preview_output.h"
#include "rules/pack_files.h"
#include "rules/pack_limits.h"
#include "sheets/pack_export.h"
#include "sheets/quiz_template.h"
#include "sheets/spreadsheet_file.h"
#include "sheets/spreadsheet_pack.h"
#include "sources/source_folder.h"
#include "text/printable_text.h"

namespace himur::content {
namespace {

std::string UsageText(Language language) {
  const Message usage = Message(
      "usage: himur-content build [--strict] SRC OUT   UTF-8 sources or a spreadsheet -> .dat "
      "files\n"
      "       himur-content check [--strict] DIR       check a folder of .dat files\n"
      "       himur-content show DIR                   print a .dat folder in reading order\n"
      "       himur-content export DIR FILE            a .dat folder -> a spreadsheet\n"
      "       himur-content template FILE              an empty quiz spreadsheet to fill in\n"
      "       himur-content preview SRC|DIR OUT        every screen of a pack as PNG files\n"
      "                                                and OUT/index.html\n"
      "spreadsheets read:    {1}\n"
      "spreadsheets written: {2}\n"
      "--strict makes warnings fail like errors.\n",
      ListMessage(ReadableSpreadsheetExtensions(), MessageKey("{1}, {2}")),
      ListMessage(WritableSpreadsheetExtensions(), MessageKey("{1}, {2}")));
  return usage.In(language);
}

// "a .csv, .tsv, .ods or .xlsx file": the files export and template write.
Message WritableFiles() {
  return ListMessage(WritableSpreadsheetExtensions(), MessageKey("{1} or {2}"));
}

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

Message Summary(const ContentPack& pack) {
  Message text = Message("{1} subjects, {2} questions", pack.subjects.size(), QuestionCount(pack));
  for (const auto& file : pack.messageFiles) {
    text = Message("{1}, {2} remarks in {3}", text, file.messages.size(), file.name);
  }
  return text;
}

// The source of a build: a spreadsheet file or a source folder.
ContentPack ReadSource(const std::filesystem::path& source, Diagnostics& diagnostics) {
  std::error_code error;
  if (!std::filesystem::is_directory(source, error) && IsSpreadsheetFile(source)) {
    return ReadSpreadsheetPack(source, diagnostics);
  }
  if (std::filesystem::is_regular_file(source, error)) {
    diagnostics.Error(
        {source.string(), 0},
        Message("neither a source folder nor a spreadsheet file ({1}); save a "
                "spreadsheet in one of these forms",
                ListMessage(ReadableSpreadsheetExtensions(), MessageKey("{1}, {2}"))));
    ContentPack unread;
    unread.indexComplete = false;
    return unread;
  }
  return ReadSourceFolder(source, diagnostics);
}

// The line of the first difference between two .dat files (1 is the first line).
int FirstDifferentLine(const std::string& a, const std::string& b) {
  const auto [at, unused] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
  return 1 + static_cast<int>(std::count(a.begin(), at, '\n'));
}

// Builds the written spreadsheet again and compares every file with the folder's own bytes.
void CompareRebuilt(const std::filesystem::path& folder, const std::filesystem::path& file,
                    Diagnostics& diagnostics) {
  Diagnostics rebuilt(diagnostics.MessageLanguage());
  const ContentPack pack = ReadSpreadsheetPack(file, rebuilt);
  for (const auto& d : rebuilt.All()) {
    if (d.severity == Severity::kError) {
      diagnostics.Error(d.place,
                        Message("the spreadsheet written does not build again: {1}", d.message));
    }
  }
  if (rebuilt.ErrorCount() > 0) return;
  for (const auto& [name, bytes] : DatFiles(pack)) {
    const std::string original = ReadFileWithin(folder / name, kMaxContentFileBytes).bytes;
    if (original == bytes) continue;
    diagnostics.Warning({(folder / name).string(), FirstDifferentLine(original, bytes)},
                        Message("built from {1}, this file would not be byte for byte the same "
                                "from this line on (it was not written by himur-content build)",
                                file.string()));
  }
}

// A path as a report prints it: one line, nothing a terminal would obey.
std::string Shown(const std::filesystem::path& path) {
  return EscapeForReport(path.string(), true);
}

int Usage(std::ostream& err, Language language) {
  err << UsageText(language);
  return 2;
}

// A line of a command's own: what it did, or that it wrote nothing.
void Say(std::ostream& out, const Message& message, Language language) {
  out << message.In(language) << '\n';
}

}  // namespace

int RunBuild(const std::filesystem::path& source, const std::filesystem::path& out,
             const CommandOptions& options, std::ostream& out_stream, std::ostream& err_stream) {
  Diagnostics diagnostics(options.language);
  const ContentPack pack = ReadSource(source, diagnostics);
  CheckPackLimits(pack, Severity::kError, diagnostics);
  if (Status(diagnostics, options) == 0) WriteDatFolder(pack, out, diagnostics);
  diagnostics.Print(err_stream);
  const int status = Status(diagnostics, options);
  if (status == 0) {
    Say(out_stream, Message("{1}: {2}", Shown(out), Summary(pack)), options.language);
  } else {
    Say(err_stream, Message("{1}: not written", Shown(out)), options.language);
  }
  return status;
}

int RunCheck(const std::filesystem::path& folder, const CommandOptions& options,
             std::ostream& out_stream, std::ostream&) {
  Diagnostics diagnostics(options.language);
  const ContentPack pack = ReadDatFolder(folder, diagnostics);
  CheckPackLimits(pack, Severity::kWarning, diagnostics);
  diagnostics.Print(out_stream);
  const int status = Status(diagnostics, options);
  if (status == 0) {
    Say(out_stream, Message("{1}: {2}, ok", Shown(folder), Summary(pack)), options.language);
  }
  return status;
}

int RunShow(const std::filesystem::path& folder, const CommandOptions& options,
            std::ostream& out_stream, std::ostream& err_stream) {
  Diagnostics diagnostics(options.language);
  const ContentPack pack = ReadDatFolder(folder, diagnostics);
  ShowPack(pack, out_stream, options.language);
  diagnostics.Print(err_stream);
  return diagnostics.ErrorCount() > 0 ? 1 : 0;
}

int RunExport(const std::filesystem::path& folder, const std::filesystem::path& file,
              const CommandOptions& options, std::ostream& out_stream, std::ostream& err_stream) {
  Diagnostics diagnostics(options.language);
  if (!IsWritableSpreadsheet(file)) {
    diagnostics.Error({file.string(), 0}, Message("name a {1} file to export to", WritableFiles()));
  } else {
    const ContentPack pack = ReadDatFolder(folder, diagnostics);
    const Workbook workbook =
        diagnostics.ErrorCount() == 0 ? PackWorkbook(pack, diagnostics) : Workbook{};
    if (diagnostics.ErrorCount() == 0) WriteSpreadsheet(file, workbook, diagnostics);
    if (diagnostics.ErrorCount() == 0) {
      CompareRebuilt(folder, file, diagnostics);
      Say(out_stream, Message("{1}: {2}", Shown(file), Summary(pack)), options.language);
    } else {
      Say(err_stream, Message("{1}: not written", Shown(file)), options.language);
    }
  }
  diagnostics.Print(err_stream);
  return diagnostics.ErrorCount() > 0 ? 1 : 0;
}

int RunTemplate(const std::filesystem::path& file, const CommandOptions& options,
                std::ostream& out_stream, std::ostream& err_stream) {
  Diagnostics diagnostics(options.language);
  if (IsWritableSpreadsheet(file)) {
    WriteSpreadsheet(file, QuizTemplate(), diagnostics);
  } else {
    diagnostics.Error({file.string(), 0}, Message("name a {1} file to write", WritableFiles()));
  }
  if (diagnostics.ErrorCount() > 0) {
    diagnostics.PrintMessages(err_stream);
    return 1;
  }
  Say(out_stream, Message("{1}: the empty quiz spreadsheet", Shown(file)), options.language);
  return 0;
}

int RunPreview(const std::filesystem::path& source, const std::filesystem::path& out,
               const CommandOptions& options, std::ostream& out_stream, std::ostream& err_stream) {
  namespace fs = std::filesystem;
  Diagnostics diagnostics(options.language);
  std::error_code error;
  const bool datFolder = fs::is_regular_file(source / kSubjectIndexName, error);
  ContentPack pack =
      datFolder ? ReadDatFolder(source, diagnostics) : ReadSource(source, diagnostics);
  CheckPackLimits(pack, datFolder ? Severity::kWarning : Severity::kError, diagnostics);
  size_t screens = 0;
  if (diagnostics.ErrorCount() == 0 && datFolder) {
    screens = WritePreview(pack, source, out, diagnostics);
  } else if (diagnostics.ErrorCount() == 0) {
    // The sources are built into a folder of their own for the game to read.
    std::string pattern = (fs::temp_directory_path() / "himur-preview-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      diagnostics.Error({pattern, 0}, Message("cannot make a temporary folder"));
    } else {
      WriteDatFolder(pack, fs::path(pattern) / "pack", diagnostics);
      if (diagnostics.ErrorCount() == 0) {
        screens = WritePreview(pack, fs::path(pattern) / "pack", out, diagnostics);
      }
    }
    if (!pattern.ends_with("XXXXXX")) fs::remove_all(pattern, error);
  }
  diagnostics.Print(err_stream);
  if (diagnostics.ErrorCount() > 0) {
    Say(err_stream, Message("{1}: no preview written", Shown(out)), options.language);
    return 1;
  }
  Say(out_stream, Message("{1}: {2} screens", Shown(out / "index.html"), screens),
      options.language);
  return 0;
}

int RunCommandLine(int argc, const char* const* argv, std::ostream& out_stream,
                   std::ostream& err_stream, Language language) {
  std::vector<std::string_view> words;
  CommandOptions options;
  options.language = language;
  for (int i = 1; i < argc; ++i) {
    const std::string_view word = argv[i];
    if (word == "--strict") {
      options.strict = true;
    } else if (word == "--help" || word == "-h") {
      out_stream << UsageText(language);
      return 0;
    } else if (word.starts_with("--")) {
      Say(err_stream, Message("unknown option {1}", EscapeForReport(word, true)), language);
      return Usage(err_stream, language);
    } else {
      words.push_back(word);
    }
  }
  if (words.empty()) return Usage(err_stream, language);
  const std::string_view command = words[0];
  if (command == "build" && words.size() == 3) {
    return RunBuild(words[1], words[2], options, out_stream, err_stream);
  }
  if (command == "check" && words.size() == 2) {
    return RunCheck(words[1], options, out_stream, err_stream);
  }
  if (command == "show" && words.size() == 2 && !options.strict) {
    return RunShow(words[1], options, out_stream, err_stream);
  }
  if (command == "preview" && words.size() == 3 && !options.strict) {
    return RunPreview(words[1], words[2], options, out_stream, err_stream);
  }
  if (command == "template" && words.size() == 2 && !options.strict) {
    return RunTemplate(words[1], options, out_stream, err_stream);
  }
  if (command == "export" && words.size() == 3 && !options.strict) {
    return RunExport(words[1], words[2], options, out_stream, err_stream);
  }
  return Usage(err_stream, language);
}

}  // namespace himur::content
