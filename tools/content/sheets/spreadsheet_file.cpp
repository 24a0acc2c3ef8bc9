// Choosing the reader or writer of a spreadsheet by its extension, decoding CSV and TSV text,
// and writing the file's bytes through the file seam, which replaces the target only once the
// new file is complete.
#include "sheets/spreadsheet_file.h"

#include "files/file_access.h"
#include "files/source_file.h"
#include "messages/message.h"
#include "plain/plain_text.h"
#include "sheets/csv_table.h"
#include "sheets/zip_workbooks.h"
#include "visual/source_encoding.h"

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
  return ParseCsv(utf8, separator, path.string(), diagnostics);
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

// CSV and TSV start with the UTF-8 byte-order mark, by which Excel knows them as UTF-8.
std::string TableBytes(const Workbook& workbook, char separator) {
  return std::string(kUtf8ByteOrderMark) + FormatCsv(OneTable(workbook), separator);
}
std::string CsvBytes(const Workbook& workbook, const Place&, Diagnostics&) {
  return TableBytes(workbook, ',');
}
std::string TsvBytes(const Workbook& workbook, const Place&, Diagnostics&) {
  return TableBytes(workbook, '\t');
}

Workbook ReadCsv(const fs::path& path, const std::string&, Diagnostics& diagnostics) {
  return ReadTable(path, 0, diagnostics);
}
Workbook ReadTsv(const fs::path& path, const std::string&, Diagnostics& diagnostics) {
  return ReadTable(path, '\t', diagnostics);
}

struct Extension {
  const char* name;
  Workbook (*read)(const fs::path& path, const std::string& file, Diagnostics& diagnostics);
  // The bytes of the file written; nullptr: not written.
  std::string (*bytes)(const Workbook& workbook, const Place& place, Diagnostics& diagnostics);
  bool sheets;  // holds sheets, not one table
};
constexpr Extension kExtensions[] = {
    {".csv", ReadCsv, CsvBytes, false}, {".tsv", ReadTsv, TsvBytes, false},
    {".tab", ReadTsv, nullptr, false},  {".txt", ReadTsv, nullptr, false},
    {".ods", ReadOds, OdsBytes, true},  {".xlsx", ReadXlsx, XlsxBytes, true},
};

const Extension* FindExtension(const fs::path& path) {
  const std::string extension = LowerAscii(path.extension().string());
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
    if (known.bytes != nullptr) names.emplace_back(known.name);
  }
  return names;
}

bool IsSpreadsheetFile(const fs::path& path) {
  return FindExtension(path) != nullptr;
}

bool IsWritableSpreadsheet(const fs::path& path) {
  const Extension* extension = FindExtension(path);
  return extension != nullptr && extension->bytes != nullptr;
}

bool HoldsSheets(const fs::path& path) {
  const Extension* extension = FindExtension(path);
  return extension != nullptr && extension->sheets;
}

Workbook ReadSpreadsheet(const fs::path& path, Diagnostics& diagnostics) {
  const Extension* extension = FindExtension(path);
  const Place place{path.string(), 0};
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (!fs::exists(status)) {
    diagnostics.Error(place, error && error != std::errc::no_such_file_or_directory
                                 ? Message("cannot be read: {1}", FileProblem(error))
                                 : Message("no such file or folder"));
    return {};
  }
  if (extension == nullptr || fs::is_directory(status)) {
    diagnostics.Error(
        place, Message("not a spreadsheet file ({1})",
                       ListMessage(ReadableSpreadsheetExtensions(), MessageKey("{1}, {2}"))));
    return {};
  }
  if (!fs::is_regular_file(status)) {
    diagnostics.Error(place, Message("cannot be read: not a regular file"));
    return {};
  }
  return extension->read(path, path.string(), diagnostics);
}

void WriteSpreadsheet(const fs::path& path, const Workbook& workbook, Diagnostics& diagnostics) {
  const Place place{path.string(), 0};
  const Extension* extension = FindExtension(path);
  if (extension == nullptr || extension->bytes == nullptr) {
    diagnostics.Error(
        place, Message("not a spreadsheet kind the tool writes ({1})",
                       ListMessage(WritableSpreadsheetExtensions(), MessageKey("{1}, {2}"))));
    return;
  }
  const ErrorWatch made(diagnostics);
  const std::string bytes = extension->bytes(workbook, place, diagnostics);
  if (made.Failed()) return;
  if (const std::error_code error = WriteWholeFile(path, bytes)) {
    diagnostics.Error(place, Message("cannot be written: {1}", FileProblem(error)));
  }
}

}  // namespace himur::content
