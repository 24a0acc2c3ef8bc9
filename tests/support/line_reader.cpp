// Line-at-a-time reading over the shared byte rules, with the game's failure reports.
#include "line_reader.h"

#include <algorithm>

#include "content/content_bytes.h"
#include "content/content_file.h"
#include "content/content_files.h"

namespace himur::testing {

void LineReader::OpenContentFile(std::string_view name) {
  FileBytes file = ReadNamedContentFile(folder_, name);
  if (file.error) ContentFiles::Stop(*file.error);
  OpenBytes(std::move(file.name), std::move(file.bytes));
}

void LineReader::OpenBytes(std::string name, std::string bytes) {
  name_ = std::move(name);
  bytes_ = std::move(bytes);
  position_ = 0;
  lastNumberLine_ = 0;
}

int32_t LineReader::LineAt(size_t offset) const {
  offset = std::min(offset, bytes_.size());
  return 1 + static_cast<int32_t>(std::count(
                 bytes_.begin(), bytes_.begin() + static_cast<std::ptrdiff_t>(offset), '\r'));
}

int16_t LineReader::ReadNumberLine() {
  const content::NumberLine line = content::NumberLineFrom(bytes_, position_);
  lastNumberLine_ = LineAt(line.tokenOffset);
  if (line.problem != content::NumberProblem::kNone) {
    ContentFiles::Stop(NumberLineError(
        name_, lastNumberLine_, std::string_view(bytes_).substr(line.tokenOffset, line.tokenLength),
        line.problem));
  }
  position_ = line.next;
  return line.value;
}

HebrewText LineReader::ReadTextLine() {
  const content::TextLine line = content::TextLineFrom(bytes_, position_);
  position_ = line.next;
  return HebrewText(std::string_view(bytes_).substr(line.offset, line.length));
}

void LineReader::SkipLine() {
  position_ = content::SkipLineFrom(bytes_, position_);
}

void LineReader::CloseContentFile() {
  name_.clear();
  bytes_.clear();
  position_ = 0;
  lastNumberLine_ = 0;
}

int16_t LineReader::PickRecordNumber(int16_t count) {
  if (count < 0) {
    ContentFiles::Stop({201, ErrorPlace::kPick, name_, lastNumberLine_,
                        "the count " + std::to_string(count) + " is negative, no record to pick"});
  }
  return static_cast<int16_t>(platform_.RandomBelow(static_cast<uint16_t>(count)) + 1);
}

}  // namespace himur::testing
