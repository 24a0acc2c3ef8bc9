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
#include "preview/wrong_answer_notes.h"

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

PreviewPictures WritePreviewPictures(const ContentPack& pack,
                                     const std::filesystem::path& datFolder,
                                     const std::filesystem::path& out, Diagnostics& diagnostics) {
  std::error_code error;
  std::filesystem::create_directories(out, error);
  if (error) {
    diagnostics.Error({out.string(), 0}, Message("cannot be made: {1}", FileProblem(error)));
    return {};
  }
  PreviewPictures pictures;
  try {
    pictures.sample =
        RenderPreview(pack, datFolder, [&](const PreviewScreen& screen, const Framebuffer& shown) {
          WritePicture(out / (screen.name + ".png"), shown);
          pictures.screens.push_back(screen);
        });
  } catch (const ProgramStop& stop) {
    diagnostics.Error({datFolder.string(), 0},
                      Message("the game stopped while the preview played it: {1}{2}",
                              stop.standardOutput, stop.standardError));
  } catch (const PictureNotWritten& failed) {
    diagnostics.Error({out.string(), 0}, Message("cannot write {1}: {2}", failed.file.string(),
                                                 FileProblem(failed.error)));
  } catch (const std::runtime_error& problem) {
    diagnostics.Error({out.string(), 0}, Message::Verbatim(problem.what()));
  }
  return pictures;
}

void NoteSample(const PreviewPictures& pictures, const Place& place, Diagnostics& diagnostics) {
  const PreviewSample& sample = pictures.sample;
  if (sample.every <= 1) return;
  diagnostics.Note(
      place, Message("the pack has {1} screens, more than the {2} a preview draws: it "
                     "shows one screen in every {3}, {4} in all",
                     sample.screens, kMostPreviewScreens, sample.every, pictures.screens.size()));
}

size_t WritePreview(const ContentPack& pack, const std::filesystem::path& datFolder,
                    const std::filesystem::path& out, Diagnostics& diagnostics) {
  const ErrorWatch watch(diagnostics);
  const PreviewPictures pictures = WritePreviewPictures(pack, datFolder, out, diagnostics);
  if (watch.Failed()) return pictures.screens.size();
  const std::filesystem::path page = out / "index.html";
  NoteSample(pictures, {page.string(), 0}, diagnostics);
  const std::string html =
      PreviewPage(out.filename().string(), pictures.screens, pictures.sample,
                  HowWrongAnswersAreDrawn(pack), diagnostics.MessageLanguage());
  if (const std::error_code error = WriteWholeFile(page, html)) {
    diagnostics.Error({page.string(), 0}, Message("cannot be written: {1}", FileProblem(error)));
  }
  return pictures.screens.size();
}

}  // namespace himur::content
