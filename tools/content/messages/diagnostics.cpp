// Collecting the tool's errors, warnings and notes as they are met, and printing them by file
// and line with a closing count.
#include "messages/diagnostics.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "text/printable_text.h"

namespace himur::content {
namespace {

constexpr const char* kSeverityWords[] = {": error: ", ": warning: ", ": note: "};

size_t CountOf(const std::vector<Diagnostic>& all, Severity severity) {
  return static_cast<size_t>(std::count_if(
      all.begin(), all.end(), [severity](const Diagnostic& d) { return d.severity == severity; }));
}

}  // namespace

Place CellPlace(const std::string& file, const std::string& sheet, int row, int column) {
  return Place{file, row, true, sheet, column};
}

std::string ColumnName(int column) {
  std::string name;
  for (; column > 0; column = (column - 1) / 26) {
    name.insert(name.begin(), static_cast<char>('A' + (column - 1) % 26));
  }
  return name;
}

std::string PlaceName(const Place& place) {
  if (!place.inSpreadsheet) {
    return place.line > 0 ? place.file + ':' + std::to_string(place.line) : place.file;
  }
  std::string name = place.file;
  const char* separator = ": ";
  if (!place.sheet.empty()) {
    name += separator + std::string("sheet \"") + place.sheet + '"';
    separator = ", ";
  }
  if (place.line > 0) {
    name += separator + std::string("row ") + std::to_string(place.line);
    separator = ", ";
  }
  if (place.column > 0) name += separator + std::string("column ") + ColumnName(place.column);
  return name;
}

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
    return std::tie(a.place.file, a.place.sheet, a.place.line, a.place.column) <
           std::tie(b.place.file, b.place.sheet, b.place.line, b.place.column);
  });
  for (const auto& d : sorted) {
    out << EscapeForReport(PlaceName(d.place), true) << kSeverityWords[static_cast<int>(d.severity)]
        << EscapeForReport(d.message, true) << '\n';
  }
  if (ErrorCount() + WarningCount() > 0) {
    out << ErrorCount() << " error(s), " << WarningCount() << " warning(s)\n";
  }
}

}  // namespace himur::content
