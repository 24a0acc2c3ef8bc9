// Choosing the reader or writer of a spreadsheet by its extension, decoding CSV and TSV text,
// and replacing the target file only once the new one is complete.
#include "sheets/spreadsheet_file.h"

#include <algorithm>
#include <fstream>

#include "sheets/csv_table.h"
#include "sheets/ods_workbook.h"
#include "sheets/xlsx_workbook.h"
#include "visual/source_encoding.h"

namespace himur::content {
namespace fs = std::filesystem;
namespace {

enum class Kind { kNone, kCsv, kTsv, kOds, kXlsx };

struct Extension {
  const char* name;
  Kind kind;
  bool writable;
};
constexpr Extension kExtensions[] = {
    {".csv", Kind::kCsv, true},  {".tsv", Kind::kTsv, true}, {".tab", Kind::kTsv, false},
    {".txt", Kind::kTsv, false}, {".ods", Kind::kOds, true}, {".xlsx", Kind::kXlsx, true},
};

const Extension* FindExtension(const fs::path& path) {
  std::string extension = path.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const auto& known : kExtensions) {
    if (extension == known.name) return &known;
  }
  return nullptr;
}

// A CSV or TSV file as one sheet: its bytes decoded as every source is (UTF-8, UTF-16 with a
// byte-order mark, Windows-1255), with the decoder's note or its one error for the file.
std::optional<Workbook> ReadTable(const fs::path& path, char separator, Diagnostics& diagnostics) {
  const std::string file = path.string();
  const SourceText text = ReadSourceFile(path);
  if (text.error) {
    diagnostics.Error({file, text.error->line}, text.error->message);
    return std::nullopt;
  }
  for (const auto& note : text.notes) diagnostics.Note({file, 0}, note);
  return Workbook{{ParseCsv(text.utf8, separator, file, diagnostics)}};
}

// The sheets one after another in one table, an empty row between them.
Sheet OneTable(const Workbook& workbook) {
  Sheet table;
  int offset = 0;
  for (const auto& sheet : workbook.sheets) {
    if (sheet.rows.empty()) continue;
    if (offset > 0) ++offset;
    for (const auto& row : sheet.rows) table.rows.push_back({offset + row.number, row.cells});
    offset = table.rows.back().number;
  }
  return table;
}

std::string WriteTable(const fs::path& path, const Workbook& workbook, char separator) {
  const std::string text = FormatCsv(OneTable(workbook), separator);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  out.close();
  return out ? std::string() : std::string("cannot be written");
}

std::string WriteKind(const fs::path& path, Kind kind, const Workbook& workbook) {
  switch (kind) {
    case Kind::kCsv:
      return WriteTable(path, workbook, ',');
    case Kind::kTsv:
      return WriteTable(path, workbook, '\t');
    case Kind::kOds:
      return WriteOds(path, workbook);
    case Kind::kXlsx:
      return WriteXlsx(path, workbook);
    case Kind::kNone:
      break;
  }
  return "not a spreadsheet kind the tool writes";
}

}  // namespace

bool IsSpreadsheetFile(const fs::path& path) {
  return FindExtension(path) != nullptr;
}

bool IsWritableSpreadsheet(const fs::path& path) {
  const Extension* extension = FindExtension(path);
  return extension != nullptr && extension->writable;
}

std::optional<Workbook> ReadSpreadsheet(const fs::path& path, Diagnostics& diagnostics) {
  const Extension* extension = FindExtension(path);
  std::error_code error;
  if (!fs::exists(path, error)) {
    diagnostics.Error({path.string(), 0}, "no such file or folder");
    return std::nullopt;
  }
  if (extension == nullptr || !fs::is_regular_file(path, error)) {
    diagnostics.Error({path.string(), 0}, "not a spreadsheet file (.csv, .tsv, .ods, .xlsx)");
    return std::nullopt;
  }
  switch (extension->kind) {
    case Kind::kCsv:
      return ReadTable(path, 0, diagnostics);
    case Kind::kTsv:
      return ReadTable(path, '\t', diagnostics);
    case Kind::kOds:
      return ReadOds(path, path.string(), diagnostics);
    case Kind::kXlsx:
      return ReadXlsx(path, path.string(), diagnostics);
    case Kind::kNone:
      break;
  }
  return std::nullopt;
}

std::string WriteSpreadsheet(const fs::path& path, const Workbook& workbook) {
  const Extension* extension = FindExtension(path);
  if (extension == nullptr || !extension->writable) {
    return "not a spreadsheet kind the tool writes (.csv, .tsv, .ods, .xlsx)";
  }
  // Written beside the target and moved into place, so that a failure leaves it as it was.
  fs::path temporary = path;
  temporary += ".writing";
  temporary.replace_filename(std::string(".").append(temporary.filename().string()));
  std::string problem = WriteKind(temporary, extension->kind, workbook);
  std::error_code error;
  if (problem.empty()) fs::rename(temporary, path, error);
  if (problem.empty() && error) problem = error.message();
  if (!problem.empty()) fs::remove(temporary, error);
  return problem;
}

}  // namespace himur::content
