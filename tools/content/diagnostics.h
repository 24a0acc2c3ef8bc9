// The errors and warnings of one run of the authoring tool, each naming a file and a line,
// printed in the "file:line: error: text" form that editors can jump to.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

namespace himur::content {

// Where a text or a record stands: a file as the user named it, and a line (0: the whole file).
struct Place {
  std::string file;
  int line = 0;
};

enum class Severity { kError, kWarning };

struct Diagnostic {
  Severity severity;
  Place place;
  std::string message;
};

class Diagnostics {
 public:
  void Error(const Place& place, std::string message);
  void Warning(const Place& place, std::string message);

  size_t ErrorCount() const;
  size_t WarningCount() const;
  const std::vector<Diagnostic>& All() const { return all_; }
  // True when any message names this file and line with this severity (for tests).
  bool Has(Severity severity, const std::string& file, int line) const;

  // Every message, by file and line, then a summary line when there was any.
  void Print(std::ostream& out) const;

 private:
  std::vector<Diagnostic> all_;
};

}  // namespace himur::content
