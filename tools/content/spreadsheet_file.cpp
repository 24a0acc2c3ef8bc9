// Choosing the reader or writer of a spreadsheet by its extension, decoding CSV and TSV text,
// and replacing the target file only once the new one is complete.
#include "spreadsheet_file.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "csv_table.h"
#include "ods_workbook.h"
#include "visual_text.h"
#include "xlsx_workbook.h"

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

// The text of a CSV or TSV file in UTF-8, without a byte-order mark; nullopt (one error for
// the file) when it is not UTF-8.
std::optional<std::string> DecodeTableText(std::string bytes, const std::string& file,
                                           Diagnostics& diagnostics) {
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.erase(0, 3);
  size_t badAt = 0;
  if (!DecodeUtf8(bytes, &badAt)) {
    diagnostics.Error({file, 0}, "not UTF-8: save the file as UTF-8");
    return std::nullopt;
  }
  return bytes;
}

std::optional<Workbook> ReadTable(const fs::path& path, char separator, Diagnostics& diagnostics) {
  const std::string file = path.string();
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in && !in.eof()) {
    diagnostics.Error({file, 0}, "cannot be read");
    return std::nullopt;
  }
  const auto text = DecodeTableText(std::move(bytes), file, diagnostics);
  if (!text) return std::nullopt;
  return Workbook{{ParseCsv(*text, separator, file, diagnostics)}};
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
  temporary.replace_filename("." + temporary.filename().string());
  std::string problem = WriteKind(temporary, extension->kind, workbook);
  std::error_code error;
  if (problem.empty()) fs::rename(temporary, path, error);
  if (problem.empty() && error) problem = error.message();
  if (!problem.empty()) fs::remove(temporary, error);
  return problem;
}

}  // namespace himur::content
