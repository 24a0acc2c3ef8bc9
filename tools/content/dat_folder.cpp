// The .dat folder as the game reads it, through ContentFiles and its record tables; a stop of
// the content layer becomes an error at the file and line where the game would stop.
#include "dat_folder.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "content/content_files.h"
#include "platform/program_stop.h"
#include "tool_platform.h"

namespace himur::content {
namespace fs = std::filesystem;
namespace {

constexpr size_t kLongestFileName = 79;  // the game uses only the first 79 bytes of a name

// The content layer's own words for a stop, without its line end and without the file and
// line it names in front ("NAME, line N: " or "NAME: "), which the diagnostic names already.
std::string StopWords(const ProgramStop& stop, const std::string& name) {
  std::string words = stop.standardError;
  while (!words.empty() && (words.back() == '\n' || words.back() == '\r')) words.pop_back();
  if (words.starts_with(name + ", line ") || words.starts_with(name + ": ")) {
    words.erase(0, words.find(": ") + 2);
  }
  return words + " (the game would stop with exit status " + std::to_string(stop.status) + ")";
}

// The line a stop names ("NAME, line N: ..."), or `fallback`.
int StopLine(const ProgramStop& stop, int fallback) {
  const std::string& words = stop.standardError;
  const size_t at = words.find(", line ");
  if (at == std::string::npos) return fallback;
  int line = 0;
  const char* first = words.data() + at + 7;
  const auto [end, error] = std::from_chars(first, words.data() + words.size(), line);
  return error == std::errc() && end != first ? line : fallback;
}

// A file written with LF line ends reads as one long line in the game: say so.
std::string LineEndHint(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.find('\n') == std::string::npos || bytes.find('\r') != std::string::npos) return {};
  return " (its lines end in LF alone; the game needs CR LF line ends)";
}

class DatReader {
 public:
  DatReader(const fs::path& folder, Diagnostics& diagnostics)
      : folder_(folder), files_(platform_, folder), diagnostics_(diagnostics) {}

  // Reads the file `name`: its count on line 1, then records 1..count of `layout`. Returns
  // the complete records present, each as its lines read; `complete` tells whether the file
  // met its count without a failure (only then are the limits of the whole file judged).
  std::vector<RecordView> ReadFile(const std::string& name, const RecordLayout& layout,
                                   bool& complete) {
    const std::string file = Shown(name);
    name_ = name;
    complete = false;
    try {
      files_.OpenContentFile(name);
    } catch (const ProgramStop& stop) {
      diagnostics_.Error({file, 0}, "cannot be opened: " + StopWords(stop, name_));
      return {};
    }
    std::vector<RecordView> records;
    try {
      records = ReadRecords(file, layout, complete);
    } catch (const ProgramStop& stop) {
      diagnostics_.Error({file, StopLine(stop, 1)}, StopWords(stop, name_));
    }
    files_.CloseContentFile();
    return records;
  }

  std::string Shown(const std::string& name) const { return (folder_ / name).string(); }

 private:
  std::vector<RecordView> ReadRecords(const std::string& file, const RecordLayout& layout,
                                      bool& complete) {
    const int16_t count = files_.ReadNumberLine();
    if (count < 1) {
      diagnostics_.Error({file, 1}, "the count is " + std::to_string(count) +
                                        "; it must lie in 1.." + std::to_string(kMaxCount));
      return {};
    }
    // Every record that reads without failing, as picks would read it.
    std::vector<RecordView> records;
    files_.FindRecord(layout, count, [&records](const RecordView& view) {
      records.push_back(view);
      return false;
    });
    const int failing = files_.FailingRecord(layout, count);
    if (failing != 0) {
      // Reading up to the failing record stops as a pick reaching it would.
      try {
        files_.ReadRecords(layout, failing);
      } catch (const ProgramStop& stop) {
        const int fallback =
            records.empty() ? 2 : records.back().lines[layout.size - 1].lineNumber + 1;
        diagnostics_.Error({file, StopLine(stop, fallback)},
                           "record " + std::to_string(failing) + ": " + StopWords(stop, name_));
      }
    }
    // A record is complete when its last line lies in the file.
    const auto isPresent = [&layout](const RecordView& view) {
      return view.lines[layout.size - 1].present;
    };
    const auto firstMissing = std::find_if_not(records.begin(), records.end(), isPresent);
    const int present = static_cast<int>(firstMissing - records.begin());
    records.erase(firstMissing, records.end());
    complete = failing == 0 && count <= present;
    if (failing == 0 && count > present) {
      diagnostics_.Error({file, 1}, "the count is " + std::to_string(count) + " but only " +
                                        std::to_string(present) + " complete record(s) follow" +
                                        LineEndHint(file));
    }
    return records;
  }

  fs::path folder_;
  ToolPlatform platform_;
  ContentFiles files_;
  Diagnostics& diagnostics_;
  std::string name_;  // of the file being read
};

PackText TextOf(const RecordView& view, size_t line, const std::string& file) {
  return {std::string(view.lines[line].text), {file, view.lines[line].lineNumber}};
}

// A question file name must stay inside the folder and name a file there.
bool IsUsableFileName(const PackText& name, const fs::path& folder, Diagnostics& diagnostics) {
  const std::string used = name.bytes.substr(0, kLongestFileName);
  const fs::path path(used);
  if (used.empty()) {
    diagnostics.Error(name.place, "the question file name is empty");
    return false;
  }
  if (path.is_absolute() ||
      std::any_of(path.begin(), path.end(), [](const fs::path& part) { return part == ".."; })) {
    diagnostics.Error(name.place,
                      "the question file \"" + used + "\" lies outside the content folder");
    return false;
  }
  std::error_code error;
  if (!fs::is_regular_file(folder / path, error)) {
    diagnostics.Error(name.place,
                      "the question file \"" + used + "\" is not in " + folder.string());
    return false;
  }
  return true;
}

void ReadSubjectIndex(DatReader& reader, ContentPack& pack) {
  const std::string file = reader.Shown(kSubjectIndexName);
  pack.indexPlace = {file, 1};
  for (const auto& view : reader.ReadFile(kSubjectIndexName, kSubjectRecord, pack.indexComplete)) {
    pack.subjects.push_back({TextOf(view, 0, file), TextOf(view, 1, file)});
  }
}

void ReadQuestionFiles(DatReader& reader, const fs::path& folder, ContentPack& pack,
                       Diagnostics& diagnostics) {
  for (const auto& subject : pack.subjects) {
    const std::string name = subject.fileName.bytes.substr(0, kLongestFileName);
    const bool seen = std::any_of(pack.questionFiles.begin(), pack.questionFiles.end(),
                                  [&name](const PackQuestionFile& f) { return f.name == name; });
    if (seen || !IsUsableFileName(subject.fileName, folder, diagnostics)) continue;
    const std::string file = reader.Shown(name);
    PackQuestionFile questions{name, {file, 1}, {}};
    for (const auto& view : reader.ReadFile(name, kQuestionRecord, questions.complete)) {
      questions.questions.push_back(
          {view.lines[0].number, TextOf(view, 1, file), TextOf(view, 2, file)});
    }
    pack.questionFiles.push_back(std::move(questions));
  }
}

void ReadMessageFiles(DatReader& reader, ContentPack& pack) {
  for (const char* name : kMessageFileNames) {
    const std::string file = reader.Shown(name);
    PackMessageFile messages{name, {file, 1}, {}};
    for (const auto& view : reader.ReadFile(name, kMessageRecord, messages.complete)) {
      messages.messages.push_back(TextOf(view, 0, file));
    }
    pack.messageFiles.push_back(std::move(messages));
  }
}

}  // namespace

ContentPack ReadDatFolder(const fs::path& folder, Diagnostics& diagnostics) {
  ContentPack pack;
  std::error_code error;
  if (!fs::is_directory(folder, error)) {
    diagnostics.Error({folder.string(), 0}, "not a folder");
    return pack;
  }
  DatReader reader(folder, diagnostics);
  ReadSubjectIndex(reader, pack);
  ReadQuestionFiles(reader, folder, pack, diagnostics);
  ReadMessageFiles(reader, pack);
  return pack;
}

}  // namespace himur::content
