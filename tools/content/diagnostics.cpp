// Collecting the tool's errors and warnings as they are met, and printing them by file and
// line with a closing count.
#include "diagnostics.h"

#include <algorithm>
#include <utility>

namespace himur::content {

void Diagnostics::Error(const Place& place, std::string message) {
  all_.push_back({Severity::kError, place, std::move(message)});
}

void Diagnostics::Warning(const Place& place, std::string message) {
  all_.push_back({Severity::kWarning, place, std::move(message)});
}

size_t Diagnostics::ErrorCount() const {
  return static_cast<size_t>(std::count_if(all_.begin(), all_.end(), [](const Diagnostic& d) {
    return d.severity == Severity::kError;
  }));
}

size_t Diagnostics::WarningCount() const {
  return all_.size() - ErrorCount();
}

bool Diagnostics::Has(Severity severity, const std::string& file, int line) const {
  return std::any_of(all_.begin(), all_.end(), [&](const Diagnostic& d) {
    return d.severity == severity && d.place.file == file && d.place.line == line;
  });
}

void Diagnostics::Print(std::ostream& out) const {
  // By file and line, so that an author can work down each file; equal places keep the
  // order in which they were met.
  std::vector<Diagnostic> sorted = all_;
  std::stable_sort(sorted.begin(), sorted.end(), [](const Diagnostic& a, const Diagnostic& b) {
    return a.place.file != b.place.file ? a.place.file < b.place.file : a.place.line < b.place.line;
  });
  for (const auto& d : sorted) {
    out << d.place.file;
    if (d.place.line > 0) out << ':' << d.place.line;
    out << (d.severity == Severity::kError ? ": error: " : ": warning: ") << d.message << '\n';
  }
  if (!all_.empty()) {
    out << ErrorCount() << " error(s), " << WarningCount() << " warning(s)\n";
  }
}

}  // namespace himur::content
