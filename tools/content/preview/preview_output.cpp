// The preview's files: each screen as a PNG file as it is taken, then the page that shows
// them all; a stop of the game or a failed write becomes an error.
#include "preview/preview_output.h"

#include <stdexcept>
#include <string_view>
#include <vector>

#include "files/file_access.h"
#include "messages/message.h"
#include "platform/program_stop.h"
#include "png_file.h"
#include "preview/pack_preview.h"
#include "preview/preview_page.h"

namespace himur::content {
namespace {

// Thrown when the picture of a screen cannot be written: the preview stops there.
struct PictureNotWritten {
  std::filesystem::path file;
  std::error_code error;
};

void WritePicture(const std::filesystem::path& file, const Framebuffer& shown) {
  const std::vector<uint8_t> png = EncodeScreenPng(shown);
  const std::string_view bytes(reinterpret_cast<const char*>(png.data()), png.size());
  if (const std::error_code error = WriteWholeFile(file, bytes)) {
    throw PictureNotWritten{file, error};
  }
}

}  // namespace

size_t WritePreview(const ContentPack& pack, const std::filesystem::path& datFolder,
                    const std::filesystem::path& out, Diagnostics& diagnostics) {
  std::error_code error;
  std::filesystem::create_directories(out, error);
  if (error) {
    diagnostics.Error({out.string(), 0}, Message("cannot be made: {1}", error.message()));
    return 0;
  }
  std::vector<PreviewScreen> screens;
  PreviewSample sample{};
  try {
    sample =
        RenderPreview(pack, datFolder, [&](const PreviewScreen& screen, const Framebuffer& shown) {
          WritePicture(out / (screen.name + ".png"), shown);
          screens.push_back(screen);
        });
  } catch (const ProgramStop& stop) {
    diagnostics.Error({datFolder.string(), 0},
                      Message("the game stopped while the preview played it: {1}{2}",
                              stop.standardOutput, stop.standardError));
    return screens.size();
  } catch (const PictureNotWritten& failed) {
    diagnostics.Error({out.string(), 0}, Message("cannot write {1}: {2}", failed.file.string(),
                                                 FileProblem(failed.error)));
    return screens.size();
  } catch (const std::runtime_error& problem) {
    diagnostics.Error({out.string(), 0}, Message::Verbatim(problem.what()));
    return screens.size();
  }
  const std::filesystem::path page = out / "index.html";
  if (sample.every > 1) {
    diagnostics.Note({page.string(), 0},
                     Message("the pack has {1} screens, more than the {2} a preview draws: it "
                             "shows one screen in every {3}, {4} in all",
                             sample.screens, kMostPreviewScreens, sample.every, screens.size()));
  }
  const std::string html =
      PreviewPage(out.filename().string(), screens, sample, diagnostics.MessageLanguage());
  if (const std::error_code error = WriteWholeFile(page, html)) {
    diagnostics.Error({page.string(), 0}, Message("cannot be written: {1}", FileProblem(error)));
  }
  return screens.size();
}

}  // namespace himur::content
