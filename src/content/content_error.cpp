// The plain-words line of a content error, as standard error and the tool show it.
#include "content/content_error.h"

#include "text/printable_text.h"

namespace himur {

std::string ContentError::Describe() const {
  std::string words;
  if (!file.empty()) {
    words = file;
    if (line > 0) words += ", line " + std::to_string(line);
    words += ": ";
  }
  words += problem;
  return EscapeForReport(words, false);
}

}  // namespace himur
