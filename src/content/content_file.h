// What every content file holds once read: its name, its bytes, its count line, and the
// spans of the lines its records read; the base of the three kinds of content file.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "content/content_bytes.h"
#include "content/content_error.h"

namespace himur {

// A text line of a record: where its text lies in the file's bytes, the 1-based line it is
// on, and whether it lies in the file at all (false past the end of the content).
struct TextSpan {
  uint32_t offset = 0;
  uint16_t length = 0;
  int32_t line = 0;
  bool present = false;
};

// The words of a count or level line that fails: code 106 or 201 at the number line.
ContentError NumberLineError(const std::string& file, int32_t line, std::string_view token,
                             content::NumberProblem problem);

// Reads a file's lines forward from a position by the byte rules, with the line number of
// every place it reads counted as it goes: one pass over the bytes, no table of lines.
class LineCursor {
 public:
  LineCursor(std::string_view bytes, size_t from) : bytes_(bytes), position_(from) {}

  struct Number {
    content::NumberLine read;
    int32_t startLine = 0;  // the line the read began on (blank lines before are passed)
    int32_t line = 0;       // the line of the token
  };
  Number ReadNumber();
  TextSpan ReadText();
  // Passes the line; returns the line it was.
  int32_t Skip();
  int32_t LineAt(size_t offset);
  size_t position() const { return position_; }

 private:
  std::string_view bytes_;
  size_t position_;
  size_t counted_ = 0;  // line breaks are counted up to here
  int32_t line_ = 1;
};

class ContentFile {
 public:
  const std::string& Name() const { return name_; }
  std::string_view Bytes() const { return bytes_; }
  std::string_view Text(const TextSpan& span) const {
    return std::string_view(bytes_).substr(span.offset, span.length);
  }
  // Line 1 as a first pass reads it: the count, after any blank lines. A count line that
  // fails makes the file unusable: every pass reads it first.
  int16_t Count() const { return count_; }
  int32_t CountLine() const { return countLine_; }
  const std::optional<ContentError>& CountError() const { return countError_; }
  // Picks draw from records 1..max(count, 1); that many records are read.
  int PickRange() const { return std::max<int>(count_, 1); }

 protected:
  ContentFile(std::string name, std::string bytes);
  // Where the first pass's records start (after the count line), and where the other
  // passes' records start (after line 1, passed as a plain line).
  size_t FirstPassStart() const { return firstPassStart_; }
  size_t LaterPassStart() const { return content::SkipLineFrom(bytes_, 0); }

 private:
  std::string name_;
  std::string bytes_;
  int16_t count_ = 0;
  int32_t countLine_ = 1;
  size_t firstPassStart_ = 0;
  std::optional<ContentError> countError_;
};

}  // namespace himur
