// Program entry in the browser: plays games on the web platform in the working folder (the
// pack the page put there), tells the page how the program ended, and starts afresh when
// the page asks (play again, or another pack).
#include <emscripten.h>

#include <memory>

#include "game/game.h"
#include "platform/program_stop.h"
#include "platform/web_platform.h"

namespace {

// clang-format off
// The page writes the pack to play into the file system and makes its folder the working one.
EM_JS(void, JsEnterPackFolder, (), { himurWeb.enterPackFolder(); });
// The page keeps the last screen and shows the end in words, with both report texts.
EM_JS(void, JsEnded, (int status, const char* out, int outLength, const char* err,
                      int errLength), {
  himurWeb.ended(status, HEAPU8.slice(out, out + outLength), HEAPU8.slice(err, err + errLength));
});
EM_ASYNC_JS(void, JsWaitForRestart, (), { await himurWeb.waitForRestart(); });
// clang-format on

void Ended(const himur::ProgramStop& stop) {
  JsEnded(stop.status, stop.standardOutput.data(), static_cast<int>(stop.standardOutput.size()),
          stop.standardError.data(), static_cast<int>(stop.standardError.size()));
}

// One run of the program; false when the page asked to start afresh before it ended.
bool RunProgram() {
  JsEnterPackFolder();
  const auto platform = std::make_unique<himur::WebPlatform>();
  himur::Game game(*platform, ".");
  try {
    game.Run();
  } catch (const himur::ProgramStop& stop) {
    Ended(stop);
    return true;
  } catch (const himur::WebRestart&) {
    return false;
  }
  Ended(himur::ProgramStop{0, "", ""});
  return true;
}

}  // namespace

int main() {
  for (;;) {
    if (RunProgram()) JsWaitForRestart();
  }
}
