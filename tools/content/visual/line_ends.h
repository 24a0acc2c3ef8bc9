// Where the lines of a text end: at LF, CR LF or CR, so that files from any system number
// their lines as editors do. One rule for the source reader and for the limits checked
// before a file is decoded.
#pragma once

#include <cstddef>

namespace himur::content {

struct LineEnd {
  size_t end;   // one past the line's last unit
  size_t next;  // where the next line starts
};

// The end of the line that starts at `at` in a text of `count` units (bytes, or UTF-16
// units), `codeAt(i)` giving the code of unit i.
template <typename CodeAt>
LineEnd FindLineEnd(size_t at, size_t count, CodeAt codeAt) {
  size_t end = at;
  while (end < count && codeAt(end) != '\r' && codeAt(end) != '\n') ++end;
  if (end == count) return {end, end};
  const bool crLf = codeAt(end) == '\r' && end + 1 < count && codeAt(end + 1) == '\n';
  return {end, end + (crLf ? 2 : 1)};
}

}  // namespace himur::content
