// The .dat folder as the game reads it: every file through ContentFiles, every record in
// order, a ProgramStop of the content layer turned into an error at the file and line where
// the game would have stopped.
#include "dat_folder.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "content/content_files.h"
#include "platform/program_stop.h"
#include "tool_platform.h"

namespace himur::content {
namespace fs = std::filesystem;
namespace {

constexpr size_t kLongestFileName = 79;  // the game uses only the first 79 bytes of a name

// Lines of a content file as the game divides it: CR or CR LF ends a line, Ctrl-Z ends the
// content, the last line may lack its end.
int CountLines(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  int lines = 0;
  bool open = false;
  for (size_t i = 0; i < bytes.size() && bytes[i] != 26; ++i) {
    open = true;
    if (bytes[i] == '\r') {
      ++lines;
      open = false;
      if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    }
  }
  return lines + (open ? 1 : 0);
}

std::string StopText(const ProgramStop& stop) {
  std::string text = "the game would stop with exit status " + std::to_string(stop.status);
  std::string detail = stop.standardError;
  while (!detail.empty() && (detail.back() == '\n' || detail.back() == '\r')) detail.pop_back();
  if (!detail.empty()) text += " (" + detail + ")";
  return text;
}

class DatReader {
 public:
  DatReader(const fs::path& folder, Diagnostics& diagnostics)
      : folder_(folder), files_(platform_, folder), diagnostics_(diagnostics) {}

  // Reads one file: its count, then `readRecord` for records 1..count, each `linesPerRecord`
  // lines long. Returns false when the file could not be read to the end of its records.
  bool ReadFile(const std::string& name, int linesPerRecord,
                const std::function<void(DatReader&)>& readRecord) {
    file_ = (folder_ / name).string();
    line_ = 0;
    try {
      files_.OpenContentFile(name);
    } catch (const ProgramStop& stop) {
      diagnostics_.Error({file_, 0}, "cannot be opened: " + StopText(stop));
      return false;
    }
    const int count = ReadNumber();
    bool complete = !failed_;
    if (complete && count < 1) {
      diagnostics_.Error({file_, 1}, "the count is " + std::to_string(count) +
                                         "; it must lie in 1.." + std::to_string(kMaxCount));
      complete = false;
    }
    const int present = std::max((CountLines(folder_ / name) - 1) / linesPerRecord, 0);
    if (complete && count > present) {
      diagnostics_.Error({file_, 1}, "the count is " + std::to_string(count) + " but only " +
                                         std::to_string(present) + " complete record(s) follow");
      complete = false;
    }
    // The records present are still read, for the checks of their texts.
    for (int record = 1; !failed_ && record <= std::min(count, present); ++record) {
      readRecord(*this);
    }
    complete = complete && !failed_;
    failed_ = false;
    try {
      files_.CloseContentFile();
    } catch (const ProgramStop& stop) {
      diagnostics_.Error({file_, 0}, "cannot be closed: " + StopText(stop));
    }
    return complete;
  }

  // A number line; -1 after a failure, which is then reported.
  int ReadNumber() {
    ++line_;
    try {
      return files_.ReadNumberLine();
    } catch (const ProgramStop& stop) {
      diagnostics_.Error({file_, line_}, "not a number line: " + StopText(stop));
      failed_ = true;
      return -1;
    }
  }

  PackText ReadText() {
    ++line_;
    const Place place{file_, line_};
    try {
      return {files_.ReadTextLine().str(), place};
    } catch (const ProgramStop& stop) {
      diagnostics_.Error(place, StopText(stop));
      failed_ = true;
      return {{}, place};
    }
  }

  const std::string& File() const { return file_; }
  Diagnostics& Report() { return diagnostics_; }

 private:
  fs::path folder_;
  ToolPlatform platform_;
  ContentFiles files_;
  Diagnostics& diagnostics_;
  std::string file_;
  int line_ = 0;
  bool failed_ = false;
};

// A question file name must stay inside the folder and name a file there.
bool IsUsableFileName(const PackText& name, const fs::path& folder, Diagnostics& diagnostics) {
  const fs::path path(name.bytes.substr(0, kLongestFileName));
  if (name.bytes.empty()) {
    diagnostics.Error(name.place, "the question file name is empty");
    return false;
  }
  if (path.is_absolute() ||
      std::any_of(path.begin(), path.end(), [](const fs::path& part) { return part == ".."; })) {
    diagnostics.Error(name.place,
                      "the question file \"" + name.bytes + "\" lies outside the content folder");
    return false;
  }
  std::error_code error;
  if (!fs::is_regular_file(folder / path, error)) {
    diagnostics.Error(name.place,
                      "the question file \"" + path.string() + "\" is not in " + folder.string());
    return false;
  }
  return true;
}

void ReadSubjectIndex(DatReader& reader, ContentPack& pack) {
  pack.indexComplete = reader.ReadFile(kSubjectIndexName, 2, [&pack](DatReader& r) {
    PackSubject subject;
    subject.fileName = r.ReadText();
    subject.title = r.ReadText();
    pack.subjects.push_back(std::move(subject));
  });
  pack.indexPlace = {reader.File(), 1};
}

void ReadQuestionFiles(DatReader& reader, const fs::path& folder, ContentPack& pack,
                       Diagnostics& diagnostics) {
  for (const auto& subject : pack.subjects) {
    const std::string name = subject.fileName.bytes.substr(0, kLongestFileName);
    const bool seen = std::any_of(pack.questionFiles.begin(), pack.questionFiles.end(),
                                  [&name](const PackQuestionFile& f) { return f.name == name; });
    if (seen || !IsUsableFileName(subject.fileName, folder, diagnostics)) continue;
    PackQuestionFile file{name, {(folder / name).string(), 1}, {}};
    file.complete = reader.ReadFile(name, 3, [&file](DatReader& r) {
      PackQuestion q;
      q.level = static_cast<int16_t>(r.ReadNumber());
      q.question = r.ReadText();
      q.answer = r.ReadText();
      file.questions.push_back(std::move(q));
    });
    pack.questionFiles.push_back(std::move(file));
  }
}

void ReadMessageFiles(DatReader& reader, const fs::path& folder, ContentPack& pack) {
  for (const char* name : kMessageFileNames) {
    PackMessageFile file{name, {(folder / name).string(), 1}, {}};
    file.complete =
        reader.ReadFile(name, 1, [&file](DatReader& r) { file.messages.push_back(r.ReadText()); });
    pack.messageFiles.push_back(std::move(file));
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
  ReadMessageFiles(reader, folder, pack);
  return pack;
}

}  // namespace himur::content
