// The line cursor with its running line count, the count line every file starts with, and
// the words of a failing number line.
#include "content/content_file.h"

#include <utility>

namespace himur {

using content::NumberProblem;

ContentError NumberLineError(const std::string& file, int32_t line, std::string_view token,
                             NumberProblem problem) {
  // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on a literal + std::string.
  std::string words;
  if (problem == NumberProblem::kNotANumber) {
    words.append("\"").append(token).append("\" is not a number");
    return {106, ErrorPlace::kNumberLine, file, line, std::move(words)};
  }
  words.append(token).append(" is outside -32768..32767");
  return {201, ErrorPlace::kNumberLine, file, line, std::move(words)};
}

int32_t LineCursor::LineAt(size_t offset) {
  // Every CR before `offset` ends a line; the places read never lie between a CR and its LF.
  offset = std::min(offset, bytes_.size());
  if (offset > counted_) {
    line_ += static_cast<int32_t>(std::count(bytes_.begin() + static_cast<std::ptrdiff_t>(counted_),
                                             bytes_.begin() + static_cast<std::ptrdiff_t>(offset),
                                             content::kCarriageReturn));
    counted_ = offset;
  }
  return line_;
}

LineCursor::Number LineCursor::ReadNumber() {
  Number number;
  number.startLine = LineAt(position_);
  number.read = content::NumberLineFrom(bytes_, position_);
  number.line = LineAt(number.read.tokenOffset);
  position_ = number.read.next;
  return number;
}

TextSpan LineCursor::ReadText() {
  const content::TextLine line = content::TextLineFrom(bytes_, position_);
  position_ = line.next;
  return {static_cast<uint32_t>(line.offset), static_cast<uint16_t>(line.length),
          LineAt(line.offset), line.offset < bytes_.size()};
}

int32_t LineCursor::Skip() {
  const int32_t line = LineAt(position_);
  position_ = content::SkipLineFrom(bytes_, position_);
  return line;
}

ContentFile::ContentFile(std::string name, std::string bytes)
    : name_(std::move(name)), bytes_(std::move(bytes)) {
  LineCursor cursor(bytes_, 0);
  const LineCursor::Number count = cursor.ReadNumber();
  countLine_ = count.line;
  firstPassStart_ = cursor.position();
  if (count.read.problem != NumberProblem::kNone) {
    countError_ = NumberLineError(
        name_, count.line,
        std::string_view(bytes_).substr(count.read.tokenOffset, count.read.tokenLength),
        count.read.problem);
    return;
  }
  count_ = count.read.value;
}

}  // namespace himur
