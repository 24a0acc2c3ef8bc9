// The command line of himur-content and its commands: build (sources or a spreadsheet to .dat
// files), check (a .dat folder against the game's limits), show (a .dat folder in reading
// order), export (a .dat folder to a spreadsheet), template and preview.
#include "cli/commands.h"

#include <stdlib.h>

#include <string>
#include <string_view>
#include <vector>

#include "cli/output_folder.h"
#include "commands/pack_commands.h"
#include "dat/dat_folder.h"
#include "dat/pack_show.h"
#include "messages/diagnostics.h"
#include "messages/message.h"
#include "preview/preview_output.h"
#include "rules/pack_files.h"
#include "sheets/quiz_template.h"
#include "sheets/spreadsheet_file.h"
#include "text/printable_text.h"

namespace himur::content {
namespace {

// The extension lists are filled in from the same functions the spreadsheet code offers, so a new
// format appears here without an edit to the text. {1} takes the readable list and {2} the
// writable one, each joined by its own inner pattern; a translation has to keep both placeholders.
std::string UsageText(Language language) {
  const Message usage = Message(
      "usage: himur-content build [--strict] SRC OUT   UTF-8 sources or a spreadsheet -> .dat "
      "files\n"
      "       himur-content check [--strict] DIR       check a folder of .dat files\n"
      "       himur-content show DIR                   print a .dat folder in reading order\n"
      "       himur-content export [--sheet-per-subject] DIR FILE\n"
      "                                                a .dat folder -> a spreadsheet; with the\n"
      "                                                option, a sheet (in CSV, a table) for\n"
      "                                                every subject\n"
      "       himur-content template FILE              a quiz spreadsheet to fill in\n"
      "       himur-content preview SRC|DIR OUT        every screen of a pack as PNG files\n"
      "                                                and OUT/index.html\n"
      "       himur-content --version                  the tool's version\n"
      "spreadsheets read:    {1}\n"
      "spreadsheets written: {2}\n"
      "--strict makes warnings fail like errors; --sheet-per-subject is for export.\n",
      ListMessage(ReadableSpreadsheetExtensions(), MessageKey("{1}, {2}")),
      ListMessage(WritableSpreadsheetExtensions(), MessageKey("{1}, {2}")));
  return usage.In(language);
}

// "a .csv, .tsv, .ods or .xlsx file": the files export and template write.
Message WritableFiles() {
  return ListMessage(WritableSpreadsheetExtensions(), MessageKey("{1} or {2}"));
}

// A path as a report prints it: one line, nothing a terminal would obey.
std::string Shown(const std::filesystem::path& path) {
  return EscapeForReport(path.string(), true);
}

// For a wrong command line: the text goes to the error stream and the status is 2, whereas --help
// prints the same text to the output stream and ends with 0.
int Usage(std::ostream& err, Language language) {
  err << UsageText(language);
  return 2;
}

// A line of a command's own: what it did, or that it wrote nothing.
void Say(std::ostream& out, const Message& message, Language language) {
  out << message.In(language) << '\n';
}

}  // namespace

// Reports go to the error stream and only the closing summary to the output stream. The closing
// line follows the status, so it comes after every diagnostic that explains it.
int RunBuild(const std::filesystem::path& source, const std::filesystem::path& out,
             const CommandOptions& options, std::ostream& out_stream, std::ostream& err_stream) {
  Diagnostics diagnostics(options.language, options.wording);
  const ContentPack pack = BuildPack(source, diagnostics);
  // The status is asked before anything is written, so under --strict a single warning is enough
  // to leave OUT untouched; without it the same pack is written and the warning only reported.
  if (CommandStatus(diagnostics, options.strict) == 0) WriteDatFolder(pack, out, diagnostics);
  diagnostics.Print(err_stream);
  // Asked a second time because WriteDatFolder returns nothing: a failed write shows only as an
  // error added to the diagnostics.
  const int status = CommandStatus(diagnostics, options.strict);
  if (status == 0) {
    Say(out_stream, Message("{1}: {2}", Shown(out), PackSummary(pack)), options.language);
  } else {
    Say(err_stream, Message("{1}: not written", Shown(out)), options.language);
  }
  return status;
}

// The findings are this command's result, so they go to the output stream and the error stream
// stays unused. When the status is not 0 no closing line follows: the findings stand alone.
int RunCheck(const std::filesystem::path& folder, const CommandOptions& options,
             std::ostream& out_stream, std::ostream&) {
  Diagnostics diagnostics(options.language, options.wording);
  const ContentPack pack = CheckDatFolder(folder, diagnostics);
  diagnostics.Print(out_stream);
  const int status = CommandStatus(diagnostics, options.strict);
  if (status == 0) {
    Say(out_stream, Message("{1}: {2}, ok", Shown(folder), PackSummary(pack)), options.language);
  }
  return status;
}

// The pack is shown even when reading it gave errors, with whatever could be read. Its text and
// the diagnostics go to different streams, so redirected output holds the pack alone; errors still
// make the status 1, warnings do not.
int RunShow(const std::filesystem::path& folder, const CommandOptions& options,
            std::ostream& out_stream, std::ostream& err_stream) {
  Diagnostics diagnostics(options.language, options.wording);
  const ContentPack pack = ReadDatFolder(folder, diagnostics);
  ShowPack(pack, out_stream, options.language);
  diagnostics.Print(err_stream);
  return diagnostics.ErrorCount() > 0 ? 1 : 0;
}

// The file's extension is tested before the folder is read, so a name that cannot be written costs
// no work. The exit status comes from the error count, not from the export's result.
int RunExport(const std::filesystem::path& folder, const std::filesystem::path& file,
              const CommandOptions& options, std::ostream& out_stream, std::ostream& err_stream) {
  Diagnostics diagnostics(options.language, options.wording);
  if (!IsWritableSpreadsheet(file)) {
    diagnostics.Error({file.string(), 0}, Message("name a {1} file to export to", WritableFiles()));
  } else {
    ContentPack pack;
    // Without the option the answer is one sheet whatever the format. With it, a format that holds
    // sheets gets one per subject, and one that does not, such as .csv, gets a table per subject
    // in the single file.
    const QuestionLayout layout = !options.sheetPerSubject ? QuestionLayout::kOneSheet
                                  : HoldsSheets(file)      ? QuestionLayout::kSheetPerSubject
                                                           : QuestionLayout::kTablePerSubject;
    const ExportResult result = ExportPack(folder, file, layout, pack, diagnostics);
    if (result == ExportResult::kWritten) {
      Say(out_stream, Message("{1}: {2}", Shown(file), PackSummary(pack)), options.language);
    } else {
      Say(err_stream, Message("{1}: not written", Shown(file)), options.language);
    }
  }
  diagnostics.Print(err_stream);
  return diagnostics.ErrorCount() > 0 ? 1 : 0;
}

// Diagnostics are printed only when there is an error; a successful run prints just the closing
// line.
int RunTemplate(const std::filesystem::path& file, const CommandOptions& options,
                std::ostream& out_stream, std::ostream& err_stream) {
  Diagnostics diagnostics(options.language, options.wording);
  if (IsWritableSpreadsheet(file)) {
    WriteSpreadsheet(file, QuizTemplate(HoldsSheets(file)), diagnostics);
  } else {
    diagnostics.Error({file.string(), 0}, Message("name a {1} file to write", WritableFiles()));
  }
  if (diagnostics.ErrorCount() > 0) {
    diagnostics.PrintMessages(err_stream);
    return 1;
  }
  Say(out_stream, Message("{1}: a quiz spreadsheet to fill in, with an example row", Shown(file)),
      options.language);
  return 0;
}

// Takes either kind of source and brings both to the same point: a pack in memory and a folder of
// .dat files on disk, which WritePreview needs together. Any error along the way skips the later
// steps, and warnings never fail the command.
int RunPreview(const std::filesystem::path& source, const std::filesystem::path& out,
               const CommandOptions& options, std::ostream& out_stream, std::ostream& err_stream) {
  namespace fs = std::filesystem;
  Diagnostics diagnostics(options.language, options.wording);
  std::error_code error;
  // The index file alone decides how the source is read. A path that does not exist answers false
  // here without throwing, and so goes to BuildPack as a source.
  const bool datFolder = fs::is_regular_file(source / kSubjectIndexName, error);
  const ContentPack pack =
      datFolder ? CheckDatFolder(source, diagnostics) : BuildPack(source, diagnostics);
  size_t screens = 0;
  if (diagnostics.ErrorCount() == 0 && datFolder) {
    screens = WritePreview(pack, source, out, diagnostics);
  } else if (diagnostics.ErrorCount() == 0) {
    // The sources are built into a folder of their own for the game to read.
    std::string pattern = (fs::temp_directory_path() / "himur-preview-XXXXXX").string();
    // mkdtemp writes the real name over the X's inside the string itself, so from here on pattern
    // is the path of the folder.
    if (mkdtemp(pattern.data()) == nullptr) {
      diagnostics.Error({pattern, 0}, Message("cannot make a temporary folder"));
    } else {
      // The pack goes one level down because WriteDatFolder makes its own temporary folder beside
      // its target; this way that one also lies inside the private folder and goes with it.
      WriteDatFolder(pack, fs::path(pattern) / "pack", diagnostics);
      if (diagnostics.ErrorCount() == 0) {
        screens = WritePreview(pack, fs::path(pattern) / "pack", out, diagnostics);
      }
    }
    // Runs after a failed write or preview too. A name still ending in the X's means that no
    // folder was made, so there is nothing to remove.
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

// Options may stand anywhere, before or after the command, since all words are sorted first and
// the command is chosen afterwards. Words are read left to right and the first decisive one wins:
// "--help --bogus" prints the help with status 0, "--bogus --help" ends with status 2.
int RunCommandLine(int argc, const char* const* argv, std::ostream& out_stream,
                   std::ostream& err_stream, Language language, Wording wording) {
  std::vector<std::string_view> words;
  CommandOptions options;
  options.language = language;
  options.wording = wording;
  for (int i = 1; i < argc; ++i) {
    const std::string_view word = argv[i];
    if (word == "--strict") {
      options.strict = true;
    } else if (word == "--sheet-per-subject") {
      options.sheetPerSubject = true;
    } else if (word == "--help" || word == "-h") {
      out_stream << UsageText(language);
      return 0;
    } else if (word == "--version") {
      out_stream << "himur-content " << HIMUR_VERSION << '\n';
      // Only two leading dashes make an option.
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
  // Tested ahead of the others because it alone accepts --sheet-per-subject. An option that a
  // command does not take is refused, not ignored: "export --strict DIR FILE" falls through to the
  // usage text.
  if (command == "export" && words.size() == 3 && !options.strict) {
    return RunExport(words[1], words[2], options, out_stream, err_stream);
  }
  // The other commands know no layout of sheets.
  if (options.sheetPerSubject) return Usage(err_stream, language);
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
  // Reached by an unknown command, a wrong number of words, or --strict given to a command other
  // than build and check.
  return Usage(err_stream, language);
}

}  // namespace himur::content
