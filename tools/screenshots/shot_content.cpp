// The screenshots' content: our own quiz of five subjects and the three kinds of remark
// (shot_content.csv), built into .dat files as a teacher's spreadsheet is built: by the
// authoring tool's own reader, text conversion and .dat writer.
#include "shot_content.h"

#include <sstream>
#include <stdexcept>

#include "dat/dat_files.h"
#include "messages/diagnostics.h"
#include "sheets/spreadsheet_pack.h"
#include "visual/visual_text.h"

namespace himur::screenshots {

std::string VisualCp862(std::string_view utf8) {
  content::Diagnostics diagnostics;
  std::string bytes = content::ToVisualCp862(utf8, {}, utf8, diagnostics);
  if (diagnostics.ErrorCount() > 0) throw std::invalid_argument(diagnostics.All()[0].message);
  return bytes;
}

void WriteShotContent(const std::filesystem::path& folder) {
  content::Diagnostics diagnostics;
  const content::ContentPack pack = content::ReadSpreadsheetPack(HIMUR_SHOT_CONTENT, diagnostics);
  if (diagnostics.ErrorCount() == 0) content::WriteDatFiles(pack, folder, folder, diagnostics);
  if (diagnostics.ErrorCount() > 0) {
    std::ostringstream report;
    diagnostics.Print(report);
    throw std::runtime_error(report.str());
  }
}

}  // namespace himur::screenshots
