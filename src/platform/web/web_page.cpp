// The entry's calls into the page's script (web/platform_glue.js), the one place besides the
// web platform where the program speaks to the page.
#include "platform/web/web_page.h"

#include <emscripten.h>

namespace himur {

namespace {

// clang-format off
EM_JS(void, JsEnterPackFolder, (), { himurWeb.enterPackFolder(); });
EM_JS(void, JsEnded, (int status, const char* out, int outLength, const char* err,
                      int errLength), {
  himurWeb.ended(status, HEAPU8.slice(out, out + outLength), HEAPU8.slice(err, err + errLength));
});
EM_ASYNC_JS(void, JsWaitForRestart, (), { await himurWeb.waitForRestart(); });
// clang-format on

}  // namespace

void EnterPagePackFolder() {
  JsEnterPackFolder();
}

void TellPageEnded(const ProgramStop& stop) {
  JsEnded(stop.status, stop.standardOutput.data(), static_cast<int>(stop.standardOutput.size()),
          stop.standardError.data(), static_cast<int>(stop.standardError.size()));
}

void WaitForPageRestart() {
  JsWaitForRestart();
}

}  // namespace himur
