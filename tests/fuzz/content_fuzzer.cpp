// libFuzzer target over the content reader: arbitrary file bytes are read with the line
// operations and the record pick, and every pick from memory must equal rereading.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "content/content_files.h"
#include "platform/program_stop.h"
#include "platform/silent_platform.h"

namespace himur {
namespace {

// Devices that do nothing; random draws come from the fuzzer's bytes.
class FuzzPlatform : public SilentPlatform {
 public:
  explicit FuzzPlatform(std::string_view draws) : draws_(draws) {}
  uint16_t RandomBelow(uint16_t n) override {
    if (n == 0) return 0;
    const uint8_t byte = next_ < draws_.size() ? static_cast<uint8_t>(draws_[next_++]) : 0;
    return static_cast<uint16_t>(byte % n);
  }

 private:
  std::string_view draws_;
  size_t next_ = 0;
};

constexpr RecordLayout kLayouts[] = {kSubjectRecord, kQuestionRecord, kAnswerRecord,
                                     kMessageRecord};

struct Outcome {
  std::vector<std::string> values;
  std::string next;
  std::optional<ProgramStop> stop;
  bool operator==(const Outcome& o) const {
    if (stop.has_value() != o.stop.has_value()) return false;
    if (stop) {
      return stop->status == o.stop->status && stop->standardOutput == o.stop->standardOutput &&
             stop->standardError == o.stop->standardError;
    }
    return values == o.values && next == o.next;
  }
};

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

// The fuzzer's own folder under the temporary directory, removed when the run ends.
struct FuzzFolder {
  FuzzFolder()
      : path(std::filesystem::temp_directory_path() /
             ("himur-fuzz-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(path);
  }
  ~FuzzFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::filesystem::path path;
};

const std::filesystem::path& Folder() {
  static const FuzzFolder folder;
  return folder.path;
}

// Opens the file and reads or passes line 1; false when line 1 itself stops the program.
bool Start(ContentFiles& files, bool countByNumber, int16_t& count) {
  files.OpenContentFile("f.dat");
  count = 0;
  if (!countByNumber) {
    files.SkipLine();
    return true;
  }
  try {
    count = files.ReadNumberLine();
  } catch (const ProgramStop&) {
    return false;
  }
  return true;
}

template <typename Read>
Outcome Run(ContentFiles& files, Read read) {
  Outcome outcome;
  try {
    read(outcome.values);
    outcome.next = files.ReadTextLine().str() + "|" + std::to_string(files.CurrentLineNumber());
  } catch (const ProgramStop& stop) {
    outcome.stop = stop;
  }
  return outcome;
}

void ReadByLines(ContentFiles& files, const RecordLayout& layout, int r,
                 std::vector<std::string>& values) {
  for (int k = 1; k <= r; ++k) {
    values.clear();
    for (size_t i = 0; i < layout.size; ++i) {
      if (layout.lines[i] == LineRead::kNumber) {
        values.push_back(std::to_string(files.ReadNumberLine()));
      } else if (layout.lines[i] == LineRead::kText) {
        values.push_back(files.ReadTextLine().str());
      } else {
        files.SkipLine();
      }
    }
  }
}

void FromMemory(const RecordView& view, const RecordLayout& layout,
                std::vector<std::string>& values) {
  for (size_t i = 0; i < layout.size; ++i) {
    if (layout.lines[i] == LineRead::kNumber)
      values.push_back(std::to_string(view.lines[i].number));
    if (layout.lines[i] == LineRead::kText) values.emplace_back(view.lines[i].text);
  }
}

}  // namespace
}  // namespace himur

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace himur;
  if (size < 4) return 0;
  const bool countByNumber = (data[0] & 1) != 0;
  const RecordLayout& layout = kLayouts[(data[0] >> 1) & 3];
  const std::string_view draws(reinterpret_cast<const char*>(data) + 1, 3);
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 4, size - 4);
  {
    std::ofstream out(Folder() / "f.dat", std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  FuzzPlatform platform(draws);
  ContentFiles files(platform, Folder());
  int16_t count = 0;
  if (!Start(files, countByNumber, count)) return 0;
  const int16_t range = count < 1 || count > 64 ? 64 : count;
  const int failing = files.FailingRecord(layout, range);

  // Every record number up to the range: memory equals rereading.
  for (int r = 1; r <= range; ++r) {
    Start(files, countByNumber, count);
    const Outcome byLines = Run(files, [&](auto& v) { ReadByLines(files, layout, r, v); });
    Start(files, countByNumber, count);
    const Outcome fromMemory =
        Run(files, [&](auto& v) { FromMemory(files.ReadRecords(layout, r), layout, v); });
    Check(byLines == fromMemory);
    Check(byLines.stop.has_value() == (failing != 0 && r >= failing));
  }

  // The queries agree with what the records read as.
  Start(files, countByNumber, count);
  const auto nonEmpty = [&](const RecordView& v) {
    for (size_t i = 0; i < layout.size; ++i) {
      if (!v.lines[i].text.empty() || v.lines[i].number != 0) return true;
    }
    return false;
  };
  const int found = files.FindRecord(layout, range, nonEmpty);
  if (found != 0) Check(failing == 0 || found < failing);
  Check(files.DrawCanEnd(layout, range, nonEmpty) == (found != 0 || failing != 0));

  // One shared pick with the fuzzer's draws.
  try {
    files.PickRecord(layout, count);
  } catch (const ProgramStop& stop) {
    Check(stop.status >= 1 && stop.status <= 255);
    Check(stop.standardOutput.size() == 33 && stop.standardOutput.starts_with("Runtime error "));
  }
  files.CloseContentFile();
  return 0;
}
