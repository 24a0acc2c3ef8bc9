// Choosing the reader or writer of a spreadsheet by its extension, decoding CSV and TSV text,
// and replacing the target file only once the new one is complete.
#include "sheets/spreadsheet_file.h"

#include <algorithm>

#include "files/file_access.h"
#include "files/source_file.h"
#include "messages/message.h"
#include "sheets/csv_table.h"
#include "sheets/zip_workbooks.h"

namespace himur::content {
namespace fs = std::filesystem;
namespace {

// A CSV or TSV file as one sheet: its bytes decoded as every source is (UTF-8, UTF-16 with a
// byte-order mark, Windows-1255), with the decoder's note or its one error for the file.
// `separator` 0 finds the one the first record uses.
Workbook ReadTable(const fs::path& path, char separator, Diagnostics& diagnostics) {
  const ErrorWatch read(diagnostics);
  const std::string utf8 = ReadSourceFile(path, diagnostics);
  if (read.Failed()) return {};
  return Workbook{{ParseCsv(utf8, separator, path.string(), diagnostics)}};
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

void WriteTable(const fs::path& path, const Workbook& workbook, char separator, const Place& place,
                Diagnostics& diagnostics) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (WriteWholeFile(path,
                     std::string(kByteOrderMark) + FormatCsv(OneTable(workbook), separator))) {
    diagnostics.Error(place, Message("cannot be written"));
  }
}

Workbook ReadCsv(const fs::path& path, const std::string&, Diagnostics& diagnostics) {
  return ReadTable(path, 0, diagnostics);
}
Workbook ReadTsv(const fs::path& path, const std::string&, Diagnostics& diagnostics) {
  return ReadTable(path, '\t', diagnostics);
}
void WriteCsv(const fs::path& path, const Workbook& workbook, const Place& place,
              Diagnostics& diagnostics) {
  WriteTable(path, workbook, ',', place, diagnostics);
}
void WriteTsv(const fs::path& path, const Workbook& workbook, const Place& place,
              Diagnostics& diagnostics) {
  WriteTable(path, workbook, '\t', place, diagnostics);
}

struct Extension {
  const char* name;
  Workbook (*read)(const fs::path& path, const std::string& file, Diagnostics& diagnostics);
  // nullptr: not written
  void (*write)(const fs::path& path, const Workbook& workbook, const Place& place,
                Diagnostics& diagnostics);
  bool sheets;  // holds sheets, not one table
};
constexpr Extension kExtensions[] = {
    {".csv", ReadCsv, WriteCsv, false}, {".tsv", ReadTsv, WriteTsv, false},
    {".tab", ReadTsv, nullptr, false},  {".txt", ReadTsv, nullptr, false},
    {".ods", ReadOds, WriteOds, true},  {".xlsx", ReadXlsx, WriteXlsx, true},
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

}  // namespace

std::vector<std::string> ReadableSpreadsheetExtensions() {
  std::vector<std::string> names;
  for (const auto& known : kExtensions) names.emplace_back(known.name);
  return names;
}

std::vector<std::string> WritableSpreadsheetExtensions() {
  std::vector<std::string> names;
  for (const auto& known : kExtensions) {
    if (known.write != nullptr) names.emplace_back(known.name);
  }
  return names;
}

bool IsSpreadsheetFile(const fs::path& path) {
  return FindExtension(path) != nullptr;
}

bool IsWritableSpreadsheet(const fs::path& path) {
  const Extension* extension = FindExtension(path);
  return extension != nullptr && extension->write != nullptr;
}

bool HoldsSheets(const fs::path& path) {
  const Extension* extension = FindExtension(path);
  return extension != nullptr && extension->sheets;
}

Workbook ReadSpreadsheet(const fs::path& path, Diagnostics& diagnostics) {
  const Extension* extension = FindExtension(path);
  std::error_code error;
  if (!fs::exists(path, error)) {
    diagnostics.Error({path.string(), 0}, Message("no such file or folder"));
    return {};
  }
  if (extension == nullptr || !fs::is_regular_file(path, error)) {
    diagnostics.Error({path.string(), 0}, Message("not a spreadsheet file ({1})",
                                                  ListMessage(ReadableSpreadsheetExtensions(),
                                                              MessageKey("{1}, {2}"))));
    return {};
  }
  return extension->read(path, path.string(), diagnostics);
}

void WriteSpreadsheet(const fs::path& path, const Workbook& workbook, Diagnostics& diagnostics) {
  const Place place{path.string(), 0};
  const Extension* extension = FindExtension(path);
  if (extension == nullptr || extension->write == nullptr) {
    diagnostics.Error(
        place, Message("not a spreadsheet kind the tool writes ({1})",
                       ListMessage(WritableSpreadsheetExtensions(), MessageKey("{1}, {2}"))));
    return;
  }
  // Written beside the target and moved into place, so that a failure leaves it as it was.
  fs::path temporary = path;
  temporary += ".writing";
  temporary.replace_filename(std::string(".").append(temporary.filename().string()));
  const ErrorWatch written(diagnostics);
  extension->write(temporary, workbook, place, diagnostics);
  std::error_code error;
  if (!written.Failed()) {
    fs::rename(temporary, path, error);
    if (error) diagnostics.Error(place, Message::Verbatim(error.message()));
  }
  if (written.Failed()) fs::remove(temporary, error);
}

}  // namespace himur::content
