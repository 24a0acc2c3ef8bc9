// Content lines joined with CR LF, the line end every content file of the game is written
// with.
#include "content_lines.h"

namespace himur::testing {

std::string Lines(std::initializer_list<std::string_view> lines) {
  std::string bytes;
  for (const auto line : lines) bytes.append(line).append("\r\n");
  return bytes;
}

}  // namespace himur::testing
