// Collecting the tool's errors and warnings as they are met, and printing them by file and
// line with a closing count.
#include "diagnostics.h"

#include <algorithm>
#include <utility>

#include "text/printable_text.h"

namespace himur::content {

void Diagnostics::Error(const Place& place, std::string message) {
  all_.push_back({Severity::kError, place, std::move(message)});
}

void Diagnostics::Warning(const Place& place, std::string message) {
  all_.push_back({Severity::kWarning, place, std::move(message)});
}

void Diagnostics::Note(const Place& place, std::string message) {
  all_.push_back({Severity::kNote, place, std::move(message)});
}

void Diagnostics::Add(Severity severity, const Place& place, std::string message) {
  all_.push_back({severity, place, std::move(message)});
}

namespace {

constexpr const char* kSeverityWords[] = {": error: ", ": warning: ", ": note: "};

size_t CountOf(const std::vector<Diagnostic>& all, Severity severity) {
  return static_cast<size_t>(std::count_if(
      all.begin(), all.end(), [severity](const Diagnostic& d) { return d.severity == severity; }));
}

}  // namespace

size_t Diagnostics::ErrorCount() const {
  return CountOf(all_, Severity::kError);
}

size_t Diagnostics::WarningCount() const {
  return CountOf(all_, Severity::kWarning);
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
    out << EscapeForReport(d.place.file, true);
    if (d.place.line > 0) out << ':' << d.place.line;
    out << kSeverityWords[static_cast<int>(d.severity)] << EscapeForReport(d.message, true) << '\n';
  }
  if (ErrorCount() + WarningCount() > 0) {
    out << ErrorCount() << " error(s), " << WarningCount() << " warning(s)\n";
  }
}

}  // namespace himur::content
