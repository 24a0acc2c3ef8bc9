// The page's requests: the commands' own steps, their diagnostics turned into the JSON the
// page lists, and a failure of memory or of the file system reported as an error of the
// request instead of ending the module.
#include "page/page_requests.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <new>
#include <stdexcept>
#include <utility>
#include <vector>

#include "commands/pack_commands.h"
#include "content/content_folder.h"
#include "content/settings_file.h"
#include "dat/dat_files.h"
#include "files/file_access.h"
#include "messages/message.h"
#include "page/json_text.h"
#include "page/quiz_zip.h"
#include "preview/preview_output.h"
#include "preview/screen_names.h"
#include "preview/wrong_answer_notes.h"
#include "rules/pack_files.h"
#include "rules/quiz_settings_entries.h"
#include "sheets/quiz_template.h"
#include "sheets/results_workbook.h"
#include "sheets/sheet_limits.h"
#include "sheets/spreadsheet_file.h"
#include "sheets/zip_archive.h"
#include "sources/source_folder.h"
#include "text/printable_text.h"
#include "visual/visual_text.h"

namespace himur::content {
namespace fs = std::filesystem;
namespace {

using Fields = std::vector<std::pair<std::string_view, std::string>>;

// By Severity.
constexpr const char* kSeverityNames[] = {"error", "warning", "note"};

std::string MessagesJson(const Diagnostics& diagnostics) {
  std::vector<std::string> messages;
  for (const auto& d : diagnostics.Sorted()) {
    messages.push_back(
        JsonObject({{"severity", JsonString(kSeverityNames[static_cast<int>(d.severity)])},
                    {"line", JsonString(diagnostics.MessageLine(d))}}));
  }
  return JsonArray(messages);
}

// The names of the pack's .dat files in the order they are written.
std::string FilesJson(const ContentPack& pack) {
  std::vector<std::string> names;
  for (const auto& [name, bytes] : DatFiles(pack)) names.push_back(JsonString(name));
  return JsonArray(names);
}

std::string PlainNumber(size_t number) {
  return std::to_string(number);
}

// What the pack holds, for the page to word as a teacher counts it: topics, questions (extra
// wrong answers left out) and the remarks of each feedback file by its name.
std::string CountsJson(const ContentPack& pack) {
  size_t questions = 0;
  for (const auto& file : pack.questionFiles) {
    questions +=
        static_cast<size_t>(std::count_if(file.questions.begin(), file.questions.end(),
                                          [](const auto& q) { return !IsExtraAnswer(q); }));
  }
  Fields counts = {{"topics", PlainNumber(pack.subjects.size())},
                   {"questions", PlainNumber(questions)}};
  std::vector<std::string> remarks;
  for (const auto& file : pack.messageFiles) {
    remarks.push_back(JsonObject(
        {{"file", JsonString(file.name)}, {"count", PlainNumber(file.messages.size())}}));
  }
  counts.push_back({"remarks", JsonArray(remarks)});
  return JsonObject(counts);
}

// Runs `request`, whose diagnostics and fields make the answer. Memory running out, or the
// file system failing, ends the request with an error at `place`, not the module.
std::string Answer(const std::string& place, Language language,
                   const std::function<Fields(Diagnostics& diagnostics)>& request) {
  Diagnostics diagnostics(language, Wording::kPage);
  Fields fields;
  try {
    fields = request(diagnostics);
  } catch (const std::bad_alloc&) {
    fields.clear();
    diagnostics.Error({place, 0}, Message("too large to be read in this browser: it needs "
                                          "more memory than the page may take"));
  } catch (const std::exception& problem) {
    fields.clear();
    diagnostics.Error({place, 0}, Message("cannot be read: {1}", problem.what()));
  }
  Fields answer = {{"status", PlainNumber(CommandStatus(diagnostics, false))},
                   {"errors", PlainNumber(diagnostics.ErrorCount())},
                   {"warnings", PlainNumber(diagnostics.WarningCount())},
                   {"messages", MessagesJson(diagnostics)}};
  for (auto& field : fields) answer.push_back(std::move(field));
  return JsonObject(answer);
}

// What a screen shows, for the page to caption it in a teacher's words: {"kind": "offer",
// "number"}, {"kind": "question", "topic", "number" (among the file's questions), "level"} or
// {"kind": "remark", "file", "number"}, from the name of its picture ("geo-003").
std::string CaptionJson(const std::string& name, const ContentPack& pack,
                        const ScreenNames& names) {
  const size_t dash = name.rfind('-');
  const std::string stem = name.substr(0, dash);
  const size_t number = std::strtoul(name.c_str() + dash + 1, nullptr, 10);
  if (stem == ScreenNames::kOfferStem) {
    return JsonObject({{"kind", JsonString("offer")}, {"number", PlainNumber(number)}});
  }
  for (const auto& file : pack.messageFiles) {
    if (names.StemOf(file.name) != stem) continue;
    return JsonObject({{"kind", JsonString("remark")},
                       {"file", JsonString(file.name)},
                       {"number", PlainNumber(number)}});
  }
  for (const auto& file : pack.questionFiles) {
    if (names.StemOf(file.name) != stem || number == 0 || number > file.questions.size()) continue;
    const auto asked = std::count_if(file.questions.begin(),
                                     file.questions.begin() + static_cast<std::ptrdiff_t>(number),
                                     [](const auto& q) { return !IsExtraAnswer(q); });
    std::string topic;
    for (const auto& subject : pack.subjects) {
      if (subject.fileName.bytes == file.name) {
        topic = ToReadingUtf8(subject.title.bytes);
        break;
      }
    }
    return JsonObject(
        {{"kind", JsonString("question")},
         {"topic", JsonString(topic)},
         {"number", PlainNumber(static_cast<size_t>(asked))},
         {"level", PlainNumber(static_cast<size_t>(file.questions[number - 1].level))}});
  }
  return JsonObject({{"kind", JsonString("other")}});
}

std::string ScreensJson(const std::vector<PreviewScreen>& screens, const ContentPack& pack,
                        Language language) {
  const ScreenNames names(pack);
  std::vector<std::string> shown;
  for (const auto& screen : screens) {
    std::vector<std::string> texts;
    for (const auto& text : screen.texts) {
      texts.push_back(
          JsonObject({{"text", JsonString(ToReadingUtf8(text.bytes))},
                      {"place", JsonString(EscapeLayoutControls(
                                    PlaceName(text.place).In(language, Wording::kPage)))}}));
    }
    // The page shows headings and places as they are, so no name in them may turn them.
    shown.push_back(JsonObject(
        {{"name", JsonString(screen.name)},
         {"heading", JsonString(EscapeLayoutControls(screen.heading.In(language, Wording::kPage)))},
         {"caption", CaptionJson(screen.name, pack, names)},
         {"texts", JsonArray(texts)}}));
  }
  return JsonArray(shown);
}

// How the game draws the wrong answers of each topic, a line each, as the preview's page says.
std::string DrawsJson(const ContentPack& pack, Language language) {
  std::vector<std::string> lines;
  for (const auto& note : HowWrongAnswersAreDrawn(pack)) {
    lines.push_back(JsonString(note.In(language, Wording::kPage)));
  }
  return JsonArray(lines);
}

// The pack's settings as the page's form shows them: each setting's English name and its
// value as settings.txt writes it (the game's own values where the pack has none).
std::string SettingsJson(const ContentPack& pack) {
  Fields fields;
  const std::vector<SettingEntry> entries =
      SettingEntries(pack.settings.value_or(QuizSettings{}), Language::kEnglish);
  for (const SettingEntry& entry : entries) {
    fields.emplace_back(std::string_view(entry.name), JsonString(entry.value));
  }
  return JsonObject(fields);
}

}  // namespace

std::string BuildRequest(const fs::path& source, const fs::path& out, Language language) {
  return Answer(source.string(), language, [&](Diagnostics& diagnostics) -> Fields {
    const ContentPack pack = BuildPack(source, diagnostics);
    if (diagnostics.ErrorCount() > 0) return {};
    std::error_code error;
    fs::create_directories(out, error);
    if (error) {
      diagnostics.Error({out.string(), 0}, Message("cannot be made: {1}", FileProblem(error)));
      return {};
    }
    WriteDatFiles(pack, out, out, diagnostics);
    if (diagnostics.ErrorCount() > 0) return {};
    // The pack is played from what was written, so what was written is checked; its warnings
    // repeat the build's, its errors would be new.
    Diagnostics checked(language, Wording::kPage);
    const ContentPack written = CheckDatFolder(out, checked);
    for (const auto& d : checked.All()) {
      if (d.severity == Severity::kError) diagnostics.Error(d.place, Message::Verbatim(d.message));
    }
    return {{"summary", JsonString(PackSummary(written).In(language, Wording::kPage))},
            {"counts", CountsJson(written)},
            {"files", FilesJson(written)},
            {"settings", SettingsJson(written)}};
  });
}

std::string CheckRequest(const fs::path& folder, Language language) {
  return Answer(folder.string(), language, [&](Diagnostics& diagnostics) -> Fields {
    const ContentPack pack = CheckDatFolder(folder, diagnostics);
    return {{"summary", JsonString(PackSummary(pack).In(language, Wording::kPage))},
            {"counts", CountsJson(pack)},
            {"files", FilesJson(pack)},
            {"settings", SettingsJson(pack)}};
  });
}

std::string PreviewRequest(const fs::path& source, const fs::path& datFolder, const fs::path& out,
                           Language language) {
  return Answer(source.string(), language, [&](Diagnostics& diagnostics) -> Fields {
    std::error_code error;
    const bool isDatFolder = fs::is_regular_file(source / kSubjectIndexName, error);
    const ContentPack pack =
        isDatFolder ? CheckDatFolder(source, diagnostics) : BuildPack(source, diagnostics);
    if (diagnostics.ErrorCount() > 0) return {};
    const PreviewPictures pictures = WritePreviewPictures(pack, datFolder, out, diagnostics);
    NoteSample(pictures, {source.string(), 0}, diagnostics);
    return {{"screens", ScreensJson(pictures.screens, pack, language)},
            {"draws", DrawsJson(pack, language)}};
  });
}

std::string ExportRequest(const fs::path& folder, const fs::path& file, Language language) {
  return Answer(folder.string(), language, [&](Diagnostics& diagnostics) -> Fields {
    ContentPack pack;
    if (ExportPack(folder, file, QuestionLayout::kOneSheet, pack, diagnostics) !=
        ExportResult::kWritten) {
      return {};
    }
    return {{"summary", JsonString(PackSummary(pack).In(language, Wording::kPage))}};
  });
}

std::string ZipRequest(const fs::path& folder, const fs::path& file, Language language) {
  return Answer(folder.string(), language, [&](Diagnostics& diagnostics) -> Fields {
    const ContentPack pack = CheckDatFolder(folder, diagnostics);
    if (diagnostics.ErrorCount() > 0) return {};
    std::vector<ZipMember> members;
    for (const auto& [name, bytes] : DatFiles(pack)) {
      members.push_back({folder.filename().string() + "/" + name,
                         ReadFileWithin(folder / name, kMaxContentFileBytes).bytes});
    }
    WriteZip(file, members, {file.string(), 0}, diagnostics);
    return {};
  });
}

namespace {

// By ZipProblem: the page's name for it.
constexpr const char* kZipProblemNames[] = {"", "notZip", "entryTooLarge", "tooLargeInAll",
                                            "damagedEntry"};

}  // namespace

std::string UnzipRequest(const fs::path& zip, const std::string& file, const fs::path& out,
                         Language language) {
  return Answer(file, language, [&](Diagnostics& diagnostics) -> Fields {
    const UnpackedZip unpacked = UnpackQuizZip(zip, file, out, diagnostics);
    std::vector<std::string> names;
    for (const auto& name : unpacked.names) names.push_back(JsonString(name));
    Fields fields = {{"files", JsonArray(names)}};
    if (unpacked.problem != ZipProblem::kNone) {
      fields.push_back(
          {"problem",
           JsonObject({{"kind", JsonString(kZipProblemNames[static_cast<int>(unpacked.problem)])},
                       {"entry", JsonString(unpacked.entry)}})});
    }
    return fields;
  });
}

std::string LimitsRequest() {
  return JsonObject({{"archiveBytes", std::to_string(kSheetLimits.archiveBytes)},
                     {"fileBytes", std::to_string(kSheetLimits.memberBytes)},
                     {"entryParts", std::to_string(kSheetLimits.entryParts)}});
}

std::string SettingsRequest(const fs::path& settings, const fs::path& datFolder,
                            Language language) {
  return Answer(settings.string(), language, [&](Diagnostics& diagnostics) -> Fields {
    const QuizSettings chosen = ReadSettingsSource(settings, diagnostics);
    if (diagnostics.ErrorCount() > 0) return {};
    const fs::path file = datFolder / kSettingsName;
    if (const std::error_code error = WriteWholeFile(file, SettingsDatBytes(chosen))) {
      diagnostics.Error({file.string(), 0}, Message("cannot be written: {1}", FileProblem(error)));
    }
    return {};
  });
}

std::string ResultsRequest(const fs::path& turns, const fs::path& file, Language language) {
  return Answer(file.string(), language, [&](Diagnostics& diagnostics) -> Fields {
    // The game's bytes as they are: no decoding of a source's text.
    const FileRead read = ReadFileWithin(turns, kMaxContentFileBytes);
    if (read.status != FileReadStatus::kRead) {
      diagnostics.Error({turns.string(), 0},
                        Message("cannot be read: {1}", FileProblem(read.error)));
      return {};
    }
    WriteSpreadsheet(file, ResultsWorkbook(ReadTurnLines(read.bytes), language), diagnostics);
    return {};
  });
}

std::string TemplateRequest(const fs::path& file, Language language) {
  return Answer(file.string(), language, [&](Diagnostics& diagnostics) -> Fields {
    WriteSpreadsheet(file, QuizTemplate(HoldsSheets(file), language), diagnostics);
    return {};
  });
}

}  // namespace himur::content
