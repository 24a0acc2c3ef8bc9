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

// By Severity: the line that counts the messages of a file left out.
constexpr const char* kLeftOutWords[] = {MessageKey("... and {1} more errors in this file"),
                                         MessageKey("... and {1} more warnings in this file"),
                                         MessageKey("... and {1} more notes in this file")};

// After the last message of `file`, for each severity of which more than kShownPerFile were
// met, the line that counts those left out.
void AppendLeftOut(const std::string& file, const std::array<size_t, 3>& met, Language language,
                   Wording wording, std::vector<Diagnostic>& messages) {
  for (size_t kind = 0; kind < met.size(); ++kind) {
    if (met[kind] <= kShownPerFile) continue;
    messages.push_back(
        {static_cast<Severity>(kind),
         {file, 0},
         Message(kLeftOutWords[kind], met[kind] - kShownPerFile).In(language, wording)});
  }
}

// "a.txt (30), b.txt (12)": the files with most messages left out, most first.
Message FilesWithMost(std::vector<std::pair<size_t, std::string>> leftOut) {
  const size_t named = std::min(leftOut.size(), kFilesNamedLeftOut);
  std::partial_sort(leftOut.begin(), leftOut.begin() + static_cast<std::ptrdiff_t>(named),
                    leftOut.end(), [](const auto& a, const auto& b) {
                      return a.first != b.first ? a.first > b.first : a.second < b.second;
                    });
  Message files = Message::Verbatim("");
  for (size_t i = 0; i < named; ++i) {
    const Message one = Message("{1} ({2})", leftOut[i].second, leftOut[i].first);
    files = i == 0 ? one : Message("{1}, {2}", files, one);
  }
  return files;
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
  const auto kind = static_cast<size_t>(severity);
  ++counts_[kind];
  // Only a message that is kept is worded: a flood costs a count, not a text.
  FileCounts& file = perFile_[place.file];
  if (++file.met[kind] <= kShownPerFile && all_.size() < kShownInAll) {
    ++file.kept[kind];
    all_.push_back({severity, place, message.In(language_, wording_)});
  }
}

std::vector<Diagnostic> Diagnostics::Sorted() const {
  std::vector<Diagnostic> kept = all_;
  std::stable_sort(kept.begin(), kept.end(), [](const Diagnostic& a, const Diagnostic& b) {
    return std::tie(a.place.file, a.place.sheet, a.place.line, a.place.column) <
           std::tie(b.place.file, b.place.sheet, b.place.line, b.place.column);
  });
  std::vector<Diagnostic> sorted;
  for (size_t i = 0; i < kept.size(); ++i) {
    sorted.push_back(kept[i]);
    const std::string& file = kept[i].place.file;
    if (i + 1 == kept.size() || kept[i + 1].place.file != file) {
      AppendLeftOut(file, perFile_.at(file).met, language_, wording_, sorted);
    }
  }
  if (all_.size() >= kShownInAll) AppendLeftOutInAll(sorted);
  return sorted;
}

void Diagnostics::AppendLeftOutInAll(std::vector<Diagnostic>& messages) const {
  std::vector<std::pair<size_t, std::string>> leftOut;
  size_t total = 0;
  auto severity = Severity::kNote;
  for (const auto& [file, counts] : perFile_) {
    size_t ofFile = 0;
    for (size_t kind = 0; kind < counts.met.size(); ++kind) {
      const size_t missing = counts.met[kind] - counts.kept[kind];
      if (missing > 0) severity = std::min(severity, static_cast<Severity>(kind));
      ofFile += missing;
    }
    if (ofFile > 0) leftOut.emplace_back(ofFile, file);
    total += ofFile;
  }
  if (total == 0) return;
  messages.push_back({severity,
                      {},
                      Message("... and {1} more messages left out in all, most of them in {2}",
                              total, FilesWithMost(std::move(leftOut)))
                          .In(language_, wording_)});
}

std::string Diagnostics::MessageLine(const Diagnostic& diagnostic) const {
  // A message of the whole run names no file.
  if (diagnostic.place.file.empty()) {
    return Message("{1}: {2}", Message(kSeverityWords[static_cast<int>(diagnostic.severity)]),
                   EscapeForReport(diagnostic.message, true))
        .In(language_, wording_);
  }
  return Message("{1}: {2}: {3}",
                 EscapeForReport(PlaceName(diagnostic.place).In(language_, wording_), true),
                 Message(kSeverityWords[static_cast<int>(diagnostic.severity)]),
                 EscapeForReport(diagnostic.message, true))
      .In(language_, wording_);
}

void Diagnostics::PrintMessages(std::ostream& out) const {
  for (const auto& d : Sorted()) out << MessageLine(d) << '\n';
}

void Diagnostics::Print(std::ostream& out) const {
  PrintMessages(out);
  if (ErrorCount() + WarningCount() > 0) {
    out << Message("{1} error(s), {2} warning(s)", ErrorCount(), WarningCount())
               .In(language_, wording_)
        << '\n';
  }
}

}  // namespace himur::content
