// Program entry in the browser: plays games on the web platform in the working folder (the
// pack the page put there), tells the page how the program ended, and starts afresh when
// the page asks (play again, or another pack).
#include <memory>

#include "game/game.h"
#include "platform/program_stop.h"
#include "platform/web/web_page.h"
#include "platform/web/web_platform.h"

namespace {

// One run of the program; false when the page asked to start afresh before it ended.
bool RunProgram() {
  himur::EnterPagePackFolder();
  const auto platform = std::make_unique<himur::WebPlatform>();
  himur::Game game(*platform, ".");
  himur::PageResults results;
  game.SetTurnObserver(&results);
  try {
    game.Run();
  } catch (const himur::ProgramStop& stop) {
    himur::TellPageEnded(stop);
    return true;
  } catch (const himur::WebRestart&) {
    return false;
  }
  himur::TellPageEnded(himur::ProgramStop{0, "", ""});
  return true;
}

}  // namespace

int main() {
  for (;;) {
    if (RunProgram()) himur::WaitForPageRestart();
  }
}
