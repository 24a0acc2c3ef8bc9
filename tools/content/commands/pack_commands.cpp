// The commands' work on a pack: the source read by its kind, the judgements of build and
// check, the export with its rebuild, and the summary line.
#include "commands/pack_commands.h"

#include <algorithm>

#include "content/content_folder.h"
#include "content/settings_file.h"
#include "dat/dat_files.h"
#include "dat/dat_folder.h"
#include "files/file_access.h"
#include "messages/message.h"
#include "rules/pack_limits.h"
#include "sheets/pack_export.h"
#include "sheets/spreadsheet_file.h"
#include "sheets/spreadsheet_pack.h"
#include "sources/source_folder.h"

namespace himur::content {
namespace {

size_t QuestionCount(const ContentPack& pack) {
  size_t count = 0;
  for (const auto& file : pack.questionFiles) count += file.questions.size();
  return count;
}

// The line of the first difference between two .dat files (1 is the first line).
int FirstDifferentLine(const std::string& a, const std::string& b) {
  const auto [at, unused] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
  return 1 + static_cast<int>(std::count(a.begin(), at, '\n'));
}

// Builds the written spreadsheet again and compares every file with the folder's own bytes.
void CompareRebuilt(const std::filesystem::path& folder, const std::filesystem::path& file,
                    Diagnostics& diagnostics) {
  Diagnostics rebuilt(diagnostics.MessageLanguage(), diagnostics.MessageWording());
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

}  // namespace

ContentPack ReadPackSource(const std::filesystem::path& source, Diagnostics& diagnostics) {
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
    return UnreadPack();
  }
  return ReadSourceFolder(source, diagnostics);
}

ContentPack BuildPack(const std::filesystem::path& source, Diagnostics& diagnostics) {
  ContentPack pack = ReadPackSource(source, diagnostics);
  CheckPackLimits(pack, Severity::kError, diagnostics);
  return pack;
}

ContentPack CheckDatFolder(const std::filesystem::path& folder, Diagnostics& diagnostics) {
  ContentPack pack = ReadDatFolder(folder, diagnostics);
  CheckPackLimits(pack, Severity::kWarning, diagnostics);
  return pack;
}

ExportResult ExportPack(const std::filesystem::path& folder, const std::filesystem::path& file,
                        QuestionLayout layout, ContentPack& pack, Diagnostics& diagnostics) {
  pack = ReadDatFolder(folder, diagnostics);
  const Workbook workbook =
      diagnostics.ErrorCount() == 0 ? PackWorkbook(pack, layout, diagnostics) : Workbook{};
  if (diagnostics.ErrorCount() > 0) return ExportResult::kNotRead;
  const ErrorWatch written(diagnostics);
  WriteSpreadsheet(file, workbook, diagnostics);
  if (written.Failed()) return ExportResult::kNotWritten;
  CompareRebuilt(folder, file, diagnostics);
  return ExportResult::kWritten;
}

namespace {

// Each count of the summary, worded for one thing or for several ("1 remark", "2 remarks").
Message SubjectsCounted(size_t count) {
  return count == 1 ? Message("1 subject") : Message("{1} subjects", count);
}

Message QuestionsCounted(size_t count) {
  return count == 1 ? Message("1 question") : Message("{1} questions", count);
}

Message RemarksCounted(size_t count, const std::string& file) {
  return count == 1 ? Message("1 remark in {1}", file) : Message("{1} remarks in {2}", count, file);
}

}  // namespace

Message PackSummary(const ContentPack& pack) {
  Message text = Message("{1}, {2}", SubjectsCounted(pack.subjects.size()),
                         QuestionsCounted(QuestionCount(pack)));
  for (const auto& file : pack.messageFiles) {
    text = Message("{1}, {2}", text, RemarksCounted(file.messages.size(), file.name));
  }
  if (pack.settings) text = Message("{1}, the quiz's own settings in {2}", text, kSettingsName);
  return text;
}

int CommandStatus(const Diagnostics& diagnostics, bool strict) {
  if (diagnostics.ErrorCount() > 0) return 1;
  if (strict && diagnostics.WarningCount() > 0) return 1;
  return 0;
}

}  // namespace himur::content
