// libFuzzer target over the spreadsheet readers: the input is read as every kind it could be
// (a zip as XLSX and as ODS; XML as an ODS content.xml and as an XLSX sheet inside a zip the
// harness makes, with number formats; anything else as CSV and TSV), within the readers' limits. A
// pack that builds must export to every kind, in one sheet and a sheet a subject, and build again
// to the same .dat bytes. A zip is also unpacked as the page unpacks a chosen one: every file
// written must lie beneath the folder it is unpacked to.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "dat/dat_files.h"
#include "dat/dat_folder.h"
#include "files/file_access.h"
#include "page/quiz_zip.h"
#include "rules/pack_limits.h"
#include "sheets/pack_export.h"
#include "sheets/spreadsheet_file.h"
#include "sheets/spreadsheet_pack.h"
#include "sheets/zip_archive.h"
#include "temporary_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace himur::content;

void Check(bool condition, const std::string& what) {
  if (condition) return;
  std::fprintf(stderr, "%s\n", what.c_str());
  __builtin_trap();
}

const std::string kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const std::string kRelations =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

std::string OdsAround(std::string_view content) {
  Diagnostics unused;
  return ZipArchiveBytes({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet", true},
                          {"content.xml", std::string(content)}},
                         {}, unused);
}

std::string XlsxAround(std::string_view sheet) {
  Diagnostics unused;
  return ZipArchiveBytes(
      {{"xl/workbook.xml", "<workbook xmlns=\"" + kMain + "\" xmlns:r=\"" + kRelations +
                               "\"><sheets><sheet name=\"s\" sheetId=\"1\" r:id=\"rId1\"/>"
                               "</sheets></workbook>"},
       {"xl/_rels/workbook.xml.rels",
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>"},
       {"xl/sharedStrings.xml", "<sst xmlns=\"" + kMain +
                                    "\"><si><t>subject</t></si><si><t>level</t></si>"
                                    "<si><t>question</t></si><si><t>answer</t></si></sst>"},
       // Cell formats 0 to 5 for the input's `s` attributes: General, a date, a custom
       // percentage, a time, text and a fraction the reader cannot show.
       {"xl/styles.xml", "<styleSheet xmlns=\"" + kMain +
                             "\"><numFmts><numFmt numFmtId=\"164\" formatCode=\"0.00%\"/>"
                             "</numFmts><cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/>"
                             "<xf numFmtId=\"164\"/><xf numFmtId=\"20\"/><xf numFmtId=\"49\"/>"
                             "<xf numFmtId=\"12\"/></cellXfs></styleSheet>"},
       {"xl/worksheets/sheet1.xml", std::string(sheet)}},
      {}, unused);
}

// The files the input stands for, by name.
std::vector<std::pair<std::string, std::string>> Readings(std::string_view input) {
  if (input.starts_with("PK")) {
    return {{"input.xlsx", std::string(input)}, {"input.ods", std::string(input)}};
  }
  if (input.find('<') != std::string_view::npos && input.find('<') < 64) {
    return {{"input.ods", OdsAround(input)}, {"input.xlsx", XlsxAround(input)}};
  }
  return {{"input.csv", std::string(input)}, {"input.tsv", std::string(input)}};
}

std::vector<std::pair<std::string, std::string>> BuiltFiles(const fs::path& file) {
  Diagnostics diagnostics;
  const ContentPack pack = ReadSpreadsheetPack(file, diagnostics);
  CheckPackLimits(pack, Severity::kError, diagnostics);
  if (diagnostics.ErrorCount() > 0) return {};
  return DatFiles(pack);
}

// The built pack as a .dat folder, read back and exported to every kind, each built again.
void CheckExportBuildsTheSameBytes(const fs::path& folder,
                                   const std::vector<std::pair<std::string, std::string>>& dat) {
  const fs::path datFolder = folder / "dat";
  fs::remove_all(datFolder);
  fs::create_directories(datFolder);
  for (const auto& [name, bytes] : dat) {
    if (fs::path(name).has_parent_path()) return;
    Check(!WriteNewFile(datFolder / name, bytes), "cannot write " + name);
  }
  Diagnostics read;
  const ContentPack pack = ReadDatFolder(datFolder, read);
  Check(read.ErrorCount() == 0, "a built pack does not read back");
  for (const std::string extension : {".csv", ".tsv", ".ods", ".xlsx"}) {
    const fs::path file = folder / ("export" + extension);
    // In one sheet, and a subject a sheet (in CSV and TSV, a table a subject).
    const QuestionLayout perSubject =
        HoldsSheets(file) ? QuestionLayout::kSheetPerSubject : QuestionLayout::kTablePerSubject;
    for (const QuestionLayout layout : {QuestionLayout::kOneSheet, perSubject}) {
      Diagnostics exported;
      const Workbook workbook = PackWorkbook(pack, layout, exported);
      if (exported.ErrorCount() > 0) return;  // a pack a spreadsheet cannot hold is refused
      Diagnostics written;
      WriteSpreadsheet(file, workbook, written);
      Check(written.ErrorCount() == 0, "cannot write " + file.string());
      Check(BuiltFiles(file) == dat, "exported as " + extension + ", it builds other bytes");
    }
  }
}

// The zip unpacked as the page unpacks a chosen one: what it writes lies beneath its folder.
void CheckUnpackedBeneath(const fs::path& zip, const fs::path& folder) {
  const fs::path out = folder / "unzipped";
  fs::remove_all(out);
  fs::create_directories(out);
  Diagnostics diagnostics;
  const UnpackedZip unpacked = UnpackQuizZip(zip, "input.zip", out, diagnostics);
  const std::string beneath = fs::canonical(out).string() + "/";
  for (const auto& name : unpacked.names) {
    const fs::path written = fs::weakly_canonical(out / name);
    Check(written.string().starts_with(beneath), "unpacked outside its folder: " + name);
    Check(fs::is_regular_file(written), "not written: " + name);
  }
  fs::remove_all(out);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const himur::TemporaryFolder folder("himur-sheet-fuzzer");
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  if (input.starts_with("PK")) {
    const fs::path zip = folder.path() / "input.zip";
    Check(!WriteWholeFile(zip, input), "cannot write input.zip");
    CheckUnpackedBeneath(zip, folder.path());
  }
  for (const auto& [name, bytes] : Readings(input)) {
    const fs::path file = folder.path() / name;
    Check(!WriteWholeFile(file, bytes), "cannot write " + name);
    const auto dat = BuiltFiles(file);
    if (!dat.empty()) CheckExportBuildsTheSameBytes(folder.path(), dat);
  }
  return 0;
}
