// The content reader: a file is read into memory once when opened, lines are read from
// there by the byte rules, and each pattern of record reading is worked out once per file
// into a table, so that a record pick costs constant time with the results of rereading.
#include "content/content_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "content/content_bytes.h"
#include "content/content_errors.h"
#include "platform/program_stop.h"

namespace himur {

using content::NumberLine;
using content::NumberProblem;
using content::TextLine;

struct ContentFiles::StopReason {
  int code = 0;
  ErrorPlace place = ErrorPlace::kDirect;
  std::string problem;
};

// Records 1..built() of one reading pattern from one start position: where each line's
// text lies or what its number is, and where each record ends. Built as far as picks need;
// building stops at the first record whose number line fails, keeping the failure.
struct ContentFiles::RecordTable {
  struct Entry {
    uint32_t offset = 0;  // of the text, or of the number's token
    uint16_t length = 0;
    int16_t number = 0;
    int32_t line = 0;  // the line of the file that `offset` lies in
  };
  RecordLayout layout;
  std::vector<Entry> entries;  // layout.size entries per record
  std::vector<uint32_t> ends;  // ends[k]: the position after record k; ends[0] the start
  size_t lineIndex = 0;        // the line of the position reached, as an index of line starts
  bool failed = false;         // record built() + 1 fails with `failure`
  StopReason failure;

  int built() const { return static_cast<int>(ends.size()) - 1; }
};

namespace {

constexpr size_t kNameBytes = 79;
constexpr size_t kMaxFileBytes = size_t{64} << 20;

// A name must stay inside the content folder: not absolute, no ".." part, no NUL byte.
bool IsSafeName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find('\0') != std::string_view::npos) {
    return false;
  }
  size_t start = 0;
  while (start <= name.size()) {
    const size_t slash = std::min(name.find('/', start), name.size());
    if (name.substr(start, slash - start) == "..") return false;
    start = slash + 1;
  }
  return true;
}

bool FolderExists(const std::filesystem::path& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string Quoted(std::string_view bytes) {
  std::string quoted(1, '"');
  quoted.append(bytes);
  quoted.push_back('"');
  return quoted;
}

// The code and the plain words of a number line that fails, as the report gives them.
struct NumberFailure {
  int code;
  std::string problem;
};

NumberFailure DescribeNumberFailure(const std::string& fileName, int32_t line,
                                    std::string_view token, NumberProblem problem) {
  const std::string where = fileName + ", line " + std::to_string(line) + ": ";
  if (problem == NumberProblem::kNotANumber) {
    return {106, where + Quoted(token) + " is not a number"};
  }
  return {201, where + std::string(token) + " is outside -32768..32767"};
}

}  // namespace

ContentFiles::ContentFiles(Platform& platform, std::filesystem::path folder)
    : platform_(platform), folder_(std::move(folder)) {}

ContentFiles::~ContentFiles() = default;

// --- Opening and closing ----------------------------------------------------------------

void ContentFiles::OpenContentFile(std::string_view name) {
  const std::string_view used = name.substr(0, std::min(name.size(), kNameBytes));
  if (open_ && used == openName_) {
    position_ = 0;
    lastNumberOffset_ = -1;
    return;
  }
  CloseContentFile();
  const std::string fileName(used);
  openName_ = fileName;
  if (fileName.empty()) {
    Stop({2, ErrorPlace::kOpen, "content file without a name: file not found"});
  }
  if (!IsSafeName(fileName)) {
    Stop({3, ErrorPlace::kOpen,
          fileName + ": path not found (a content file must lie inside the content folder)"});
  }
  LoadFile(fileName);
  open_ = true;
}

void ContentFiles::LoadFile(const std::string& name) {
  const std::filesystem::path path = folder_ / name;
  const auto fail = [&](ErrorPlace place, int errorNumber) {
    const auto code = content::CodeForSystemError(errorNumber, !FolderExists(path.parent_path()));
    Stop({code.code, place, name + ": " + code.words});
  };
  // Non-blocking, so that a named pipe cannot hold the game; read-only, never written.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) fail(ErrorPlace::kOpen, errno);
  struct stat info {};
  int problem = 0;
  if (::fstat(fd, &info) != 0) problem = errno;
  if (problem == 0 && S_ISDIR(info.st_mode)) problem = EISDIR;
  if (problem == 0 && !S_ISREG(info.st_mode)) problem = EACCES;
  if (problem == 0 && static_cast<uint64_t>(info.st_size) > kMaxFileBytes) problem = EFBIG;
  std::string bytes;
  if (problem == 0) bytes.reserve(static_cast<size_t>(info.st_size));
  while (problem == 0) {
    char buffer[65536];
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) problem = errno;
    if (got <= 0) break;
    bytes.append(buffer, static_cast<size_t>(got));
    if (bytes.size() > kMaxFileBytes) problem = EFBIG;
  }
  ::close(fd);  // read-only: closing loses nothing, and no descriptor stays open
  if (problem != 0) fail(ErrorPlace::kRead, problem);

  bytes.resize(content::ReadableContent(bytes).size());
  bytes_ = std::move(bytes);
  // Line 1 starts at 0; every CR starts another line, also one that is empty at the end.
  lineStarts_.assign(1, 0);
  for (auto cr = std::find(bytes_.begin(), bytes_.end(), content::kCarriageReturn);
       cr != bytes_.end(); cr = std::find(cr + 1, bytes_.end(), content::kCarriageReturn)) {
    lineStarts_.push_back(static_cast<uint32_t>(
        content::SkipLineFrom(bytes_, static_cast<size_t>(cr - bytes_.begin()))));
  }
  position_ = 0;
  lastNumberOffset_ = -1;
}

void ContentFiles::CloseContentFile() {
  open_ = false;
  openName_.clear();
  bytes_.clear();
  lineStarts_.clear();
  tables_.clear();
  lastTable_ = nullptr;
  position_ = 0;
  lastNumberOffset_ = -1;
}

// --- The line operations ----------------------------------------------------------------

int32_t ContentFiles::LineNumberAt(size_t offset) const {
  const auto after = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset);
  return static_cast<int32_t>(after - lineStarts_.begin());
}

int32_t ContentFiles::CurrentLineNumber() const {
  return LineNumberAt(position_);
}

int16_t ContentFiles::ReadNumberLine() {
  const NumberLine line = content::NumberLineFrom(bytes_, position_);
  lastNumberOffset_ = static_cast<int64_t>(line.tokenOffset);
  if (line.problem != NumberProblem::kNone) {
    const NumberFailure failure = DescribeNumberFailure(
        openName_, LineNumberAt(line.tokenOffset),
        std::string_view(bytes_).substr(line.tokenOffset, line.tokenLength), line.problem);
    Stop({failure.code, ErrorPlace::kNumberLine, failure.problem});
  }
  position_ = line.next;
  return line.value;
}

HebrewText ContentFiles::ReadTextLine() {
  const TextLine line = content::TextLineFrom(bytes_, position_);
  position_ = line.next;
  return HebrewText(std::string_view(bytes_).substr(line.offset, line.length));
}

void ContentFiles::SkipLine() {
  position_ = content::SkipLineFrom(bytes_, position_);
}

int16_t ContentFiles::PickRecordNumber(int16_t count) {
  if (count < 0) {
    std::string where = openName_.empty() ? std::string("content") : openName_;
    if (lastNumberOffset_ >= 0) {
      where += ", line " + std::to_string(LineNumberAt(static_cast<size_t>(lastNumberOffset_)));
    }
    Stop({201, ErrorPlace::kPick,
          where + ": the count " + std::to_string(count) + " is negative, no record to pick"});
  }
  return static_cast<int16_t>(platform_.RandomBelow(static_cast<uint16_t>(count)) + 1);
}

// --- The report -------------------------------------------------------------------------

void ContentFiles::StopWithRuntimeError(int code) {
  std::string problem = "runtime error " + std::to_string(code);
  if (!openName_.empty()) problem = openName_ + ": " + problem;
  StopWithRuntimeError(code, ErrorPlace::kDirect, problem);
}

void ContentFiles::StopWithRuntimeError(int code, ErrorPlace place, const std::string& problem) {
  Stop({code, place, problem});
}

void ContentFiles::Stop(const StopReason& reason) {
  // A code outside 1..255 would not survive as an exit status; it never reports success.
  const int code = reason.code >= 1 && reason.code <= 255 ? reason.code : 255;
  throw ProgramStop{code, content::RuntimeErrorReport(code, reason.place), reason.problem + "\n"};
}

// --- Records from memory ----------------------------------------------------------------

ContentFiles::RecordTable& ContentFiles::TableFor(const RecordLayout& layout) {
  // Draw loops ask for the same table again and again.
  if (lastTable_ != nullptr && lastTable_->ends[0] == position_ && lastTable_->layout == layout) {
    return *lastTable_;
  }
  auto& table = tables_[{position_, layout}];
  if (!table) {
    table = std::make_unique<RecordTable>();
    table->layout = layout;
    table->ends.push_back(static_cast<uint32_t>(position_));
    table->lineIndex = static_cast<size_t>(LineNumberAt(position_) - 1);
  }
  lastTable_ = table.get();
  return *table;
}

namespace {

// Builds records of `table` up to `records` (or to its failing record).
template <typename LineOf>
void Extend(ContentFiles::RecordTable& table, std::string_view bytes, int records,
            const std::string& name, LineOf lineOf) {
  const RecordLayout& layout = table.layout;
  table.entries.reserve(static_cast<size_t>(records) * layout.size);
  table.ends.reserve(static_cast<size_t>(records) + 1);
  while (table.built() < records && !table.failed) {
    size_t p = table.ends.back();
    for (size_t i = 0; i < layout.size; ++i) {
      ContentFiles::RecordTable::Entry entry;
      if (layout.lines[i] == LineRead::kNumber) {
        const NumberLine line = content::NumberLineFrom(bytes, p);
        entry = {static_cast<uint32_t>(line.tokenOffset), static_cast<uint16_t>(line.tokenLength),
                 line.value, lineOf(line.tokenOffset)};
        if (line.problem != NumberProblem::kNone) {
          // The failure of this record, as ReadNumberLine words it.
          table.failed = true;
          NumberFailure failure = DescribeNumberFailure(
              name, entry.line, bytes.substr(line.tokenOffset, line.tokenLength), line.problem);
          table.failure = {failure.code, ErrorPlace::kNumberLine, std::move(failure.problem)};
          table.entries.resize(static_cast<size_t>(table.built()) * layout.size);
          return;
        }
        p = line.next;
      } else if (layout.lines[i] == LineRead::kText) {
        const TextLine line = content::TextLineFrom(bytes, p);
        entry = {static_cast<uint32_t>(line.offset), static_cast<uint16_t>(line.length), 0,
                 lineOf(line.offset)};
        p = line.next;
      } else {
        entry = {static_cast<uint32_t>(p), 0, 0, lineOf(p)};
        p = content::SkipLineFrom(bytes, p);
      }
      table.entries.push_back(entry);
    }
    table.ends.push_back(static_cast<uint32_t>(p));
  }
}

}  // namespace

RecordView ContentFiles::ViewOf(const RecordTable& table, int r) const {
  RecordView view;
  if (r < 1 || r > table.built()) return view;
  const size_t first = static_cast<size_t>(r - 1) * table.layout.size;
  for (size_t i = 0; i < table.layout.size; ++i) {
    const RecordTable::Entry& entry = table.entries[first + i];
    auto& line = view.lines[i];
    if (table.layout.lines[i] == LineRead::kText) {
      line.text = std::string_view(bytes_).substr(entry.offset, entry.length);
    }
    line.number = entry.number;
    line.lineNumber = entry.line;
    line.present = entry.offset < bytes_.size();
  }
  return view;
}

void ContentFiles::ExtendTable(RecordTable& table, int records) {
  // Positions only move forward while a table is built, and so does the line they lie in.
  Extend(table, bytes_, records, openName_, [this, &table](size_t offset) {
    while (table.lineIndex + 1 < lineStarts_.size() && lineStarts_[table.lineIndex + 1] <= offset) {
      ++table.lineIndex;
    }
    return static_cast<int32_t>(table.lineIndex + 1);
  });
}

RecordView ContentFiles::ReadRecords(const RecordLayout& layout, int r) {
  if (r < 1) return {};
  RecordTable& table = TableFor(layout);
  ExtendTable(table, r);
  if (table.failed && table.built() < r) Stop(table.failure);
  position_ = table.ends[static_cast<size_t>(r)];
  const RecordView view = ViewOf(table, r);
  for (size_t i = 0; i < layout.size; ++i) {
    if (layout.lines[i] == LineRead::kNumber) {
      lastNumberOffset_ = table.entries[static_cast<size_t>(r - 1) * layout.size + i].offset;
    }
  }
  return view;
}

RecordView ContentFiles::PickRecord(const RecordLayout& layout, int16_t count) {
  return ReadRecords(layout, PickRecordNumber(count));
}

// --- Queries ----------------------------------------------------------------------------

int ContentFiles::FindRecord(const RecordLayout& layout, int16_t count,
                             const std::function<bool(const RecordView&)>& accept) {
  const int range = std::max<int>(count, 1);
  RecordTable& table = TableFor(layout);
  ExtendTable(table, range);
  const int readable = std::min(range, table.built());
  for (int r = 1; r <= readable; ++r) {
    if (accept(ViewOf(table, r))) return r;
  }
  return 0;
}

int ContentFiles::FailingRecord(const RecordLayout& layout, int16_t count) {
  const int range = std::max<int>(count, 1);
  RecordTable& table = TableFor(layout);
  ExtendTable(table, range);
  return table.failed && table.built() < range ? table.built() + 1 : 0;
}

bool ContentFiles::DrawCanEnd(const RecordLayout& layout, int16_t count,
                              const std::function<bool(const RecordView&)>& accept) {
  // A negative count ends the program at the pick itself.
  return count < 0 || FailingRecord(layout, count) != 0 || FindRecord(layout, count, accept) != 0;
}

}  // namespace himur
