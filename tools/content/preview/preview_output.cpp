// The preview's files: each screen as a PNG file as it is taken, then the page that shows
// them all; a stop of the game or a failed write becomes an error.
#include "preview/preview_output.h"

#include <fstream>
#include <stdexcept>
#include <vector>

#include "platform/program_stop.h"
#include "png_file.h"
#include "preview/pack_preview.h"
#include "preview/preview_page.h"

namespace himur::content {

int WritePreview(const ContentPack& pack, const std::filesystem::path& datFolder,
                 const std::filesystem::path& out, Diagnostics& diagnostics) {
  std::error_code error;
  std::filesystem::create_directories(out, error);
  if (error) {
    diagnostics.Error({out.string(), 0}, "cannot be made: " + error.message());
    return -1;
  }
  std::vector<PreviewScreen> screens;
  try {
    RenderPreview(pack, datFolder, [&](const PreviewScreen& screen, const Framebuffer& shown) {
      WriteScreenPng(out / (screen.name + ".png"), shown);
      screens.push_back(screen);
    });
  } catch (const ProgramStop& stop) {
    diagnostics.Error({datFolder.string(), 0}, "the game stopped while the preview played it: " +
                                                   stop.standardOutput + stop.standardError);
    return -1;
  } catch (const std::runtime_error& problem) {
    diagnostics.Error({out.string(), 0}, problem.what());
    return -1;
  }
  const std::string page = PreviewPage(out.filename().string(), screens);
  std::ofstream file(out / "index.html", std::ios::binary | std::ios::trunc);
  file.write(page.data(), static_cast<std::streamsize>(page.size()));
  file.close();
  if (!file) {
    diagnostics.Error({(out / "index.html").string(), 0}, "cannot be written");
    return -1;
  }
  return static_cast<int>(screens.size());
}

}  // namespace himur::content
