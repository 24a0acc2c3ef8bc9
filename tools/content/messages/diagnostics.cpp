// Collecting the tool's errors, warnings and notes as they are met, worded in the language of
// the run, and printing them by file and line with a closing count.
#include "messages/diagnostics.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "messages/message.h"
#include "text/printable_text.h"

namespace himur::content {
namespace {

// By Severity.
constexpr const char* kSeverityWords[] = {MessageKey("error"), MessageKey("warning"),
                                          MessageKey("note")};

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

Message PlaceName(const Place& place) {
  if (!place.inSpreadsheet) {
    return Message::Verbatim(place.line > 0 ? place.file + ':' + std::to_string(place.line)
                                            : place.file);
  }
  // "file: sheet, row, column", each part when there is one.
  std::vector<Message> parts;
  if (!place.sheet.empty()) parts.push_back(Message("sheet \"{1}\"", place.sheet));
  if (place.line > 0) parts.push_back(Message("row {1}", place.line));
  if (place.column > 0) parts.push_back(Message("column {1}", ColumnName(place.column)));
  if (parts.empty()) return Message::Verbatim(place.file);
  Message within = parts[0];
  for (size_t i = 1; i < parts.size(); ++i) within = Message("{1}, {2}", within, parts[i]);
  return Message("{1}: {2}", place.file, within);
}

void Diagnostics::Error(const Place& place, const Message& message) {
  Add(Severity::kError, place, message);
}

void Diagnostics::Warning(const Place& place, const Message& message) {
  Add(Severity::kWarning, place, message);
}

void Diagnostics::Note(const Place& place, const Message& message) {
  Add(Severity::kNote, place, message);
}

void Diagnostics::Add(Severity severity, const Place& place, const Message& message) {
  all_.push_back({severity, place, message.In(language_)});
}

size_t Diagnostics::ErrorCount() const {
  return CountOf(all_, Severity::kError);
}

size_t Diagnostics::WarningCount() const {
  return CountOf(all_, Severity::kWarning);
}

std::vector<Diagnostic> Diagnostics::Sorted() const {
  std::vector<Diagnostic> sorted = all_;
  std::stable_sort(sorted.begin(), sorted.end(), [](const Diagnostic& a, const Diagnostic& b) {
    return std::tie(a.place.file, a.place.sheet, a.place.line, a.place.column) <
           std::tie(b.place.file, b.place.sheet, b.place.line, b.place.column);
  });
  return sorted;
}

std::string Diagnostics::MessageLine(const Diagnostic& diagnostic) const {
  return Message("{1}: {2}: {3}", EscapeForReport(PlaceName(diagnostic.place).In(language_), true),
                 Message(kSeverityWords[static_cast<int>(diagnostic.severity)]),
                 EscapeForReport(diagnostic.message, true))
      .In(language_);
}

void Diagnostics::PrintMessages(std::ostream& out) const {
  for (const auto& d : Sorted()) out << MessageLine(d) << '\n';
}

void Diagnostics::Print(std::ostream& out) const {
  PrintMessages(out);
  if (ErrorCount() + WarningCount() > 0) {
    out << Message("{1} error(s), {2} warning(s)", ErrorCount(), WarningCount()).In(language_)
        << '\n';
  }
}

}  // namespace himur::content
