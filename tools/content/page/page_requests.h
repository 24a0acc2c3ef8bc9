// The page's requests to the authoring code: each command over files the page has put into
// the module's file system, answered as one JSON object the page reads. Every answer holds
// "status" (0 done, 1 after an error), "errors", "warnings" and "messages", each message
// {"severity": "error"|"warning"|"note", "line": the message as the command line prints it,
// but in the page's wording of the catalog}, in the order the command line prints them, in the
// language the page asks for.
#pragma once

#include <filesystem>
#include <string>

#include "messages/language.h"

namespace himur::content {

// The source (a spreadsheet file or a source folder) built into the new folder `out`, which
// is then checked as `check` checks a folder; its errors join the build's messages. "summary"
// says what the pack holds and "files" names the .dat files written, in order.
std::string BuildRequest(const std::filesystem::path& source, const std::filesystem::path& out,
                         Language language);

// The .dat folder checked; "summary" and "files" as for a build, and for both "settings":
// the pack's settings as settings.txt names and writes them in English.
std::string CheckRequest(const std::filesystem::path& folder, Language language);

// Every screen of the pack in the .dat folder `datFolder`, which is `source` itself or was
// built from it, as OUT/NAME.png; "screens" lists them in order, each with its "name",
// "heading" and "texts" ({"text": in reading order, "place": where it came from}).
std::string PreviewRequest(const std::filesystem::path& source,
                           const std::filesystem::path& datFolder, const std::filesystem::path& out,
                           Language language);

// The .dat folder written as the spreadsheet `file`, its kind by its extension.
std::string ExportRequest(const std::filesystem::path& folder, const std::filesystem::path& file,
                          Language language);

// The .dat files of the checked folder's pack, as they are, zipped as `file` under a folder
// of the folder's name.
std::string ZipRequest(const std::filesystem::path& folder, const std::filesystem::path& file,
                       Language language);

// The entries of the zip `zip` (named `file` in messages) that a quiz may be read from,
// unpacked beneath `out`; "files" names them in the zip's order, and "problem", when the zip
// was not unpacked, says why: {"kind": "notZip", "entryTooLarge", "tooLargeInAll" or
// "damagedEntry", "entry": the entry's name}.
std::string UnzipRequest(const std::filesystem::path& zip, const std::string& file,
                         const std::filesystem::path& out, Language language);

// The limits the page keeps before it hands a file to a request: "archiveBytes", the most of a
// zip or a spreadsheet it reads, "fileBytes", the most of a content file, and "entryParts",
// the most parts (folders and file) of a path beneath a chosen folder or in a zip.
std::string LimitsRequest();

// The settings chosen in the page (`settings`, a settings.txt) checked and written as
// settings.dat into the .dat folder `datFolder`, in place of the quiz's own; each wrong value
// is an error at its line, and nothing is written then.
std::string SettingsRequest(const std::filesystem::path& settings,
                            const std::filesystem::path& datFolder, Language language);

// The turns of a game in the page (`turns`, as ReadTurnLines reads them) written as the
// results spreadsheet `file`, its kind by its extension, its words in `language`.
std::string ResultsRequest(const std::filesystem::path& turns, const std::filesystem::path& file,
                           Language language);

// The empty quiz spreadsheet written as `file`.
std::string TemplateRequest(const std::filesystem::path& file, Language language);

}  // namespace himur::content
