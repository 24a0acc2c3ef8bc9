// The browser's platform: draws into the shared framebuffer and has the page paint it at its
// next frame; waits suspend the program (Asyncify) until a key arrives or the time is up, so
// the page stays responsive; keys come through the shared US key tables.
#include "platform/web/web_platform.h"

#include <emscripten.h>

namespace himur {

namespace {

// clang-format off
EM_JS(void, JsAttach, (void* platform, const void* pixels, const void* palette), {
  himurWeb.attach(platform, pixels, palette);
});
EM_JS(void, JsDetach, (), { himurWeb.detach(); });
EM_JS(void, JsFrameDue, (int left, int top, int right, int bottom), {
  himurWeb.frameDue(left, top, right, bottom);
});
EM_JS(void, JsTone, (int hz), { himurWeb.tone(hz); });
EM_JS(int, JsTakeRestart, (), { return himurWeb.takeRestart() ? 1 : 0; });
EM_ASYNC_JS(void, JsWait, (int longestMs), { await himurWeb.wait(longestMs); });
// clang-format on

}  // namespace

WebPlatform::WebPlatform() {
  JsAttach(this, Screen().Pixels().data(), kPalette.data());
}

WebPlatform::~WebPlatform() {
  JsTone(0);
  JsDetach();
}

void WebPlatform::InitGraph() {
  OpenGraphics(true);
  Drawn(ScreenRect::Whole());
}

void WebPlatform::Drawn(const ScreenRect& area) {
  if (!area.Empty()) JsFrameDue(area.left, area.top, area.right, area.bottom);
}

void WebPlatform::Wait(int longestMs) {
  JsWait(longestMs);
  if (JsTakeRestart() != 0) throw WebRestart{};
}

WebKeyUse WebPlatform::TakeKey(uint16_t usage, KeyModifiers modifiers, bool withMeta,
                               uint8_t reported) {
  // The system's own shortcuts (Cmd on a Mac) are the browser's.
  if (withMeta) return WebKeyUse::kPassOn;
  const KeyTranslation translation = TranslatePhysicalKey(usage, modifiers, reported);
  if (translation.kind == KeyTranslation::Kind::kToggleFullScreen) {
    return WebKeyUse::kToggleFullScreen;
  }
  if (!TakeGameKey(translation)) return WebKeyUse::kPassOn;
  // Ctrl and Alt combinations mean nothing to the game, so the browser keeps its own (Ctrl+W,
  // Ctrl+R); the bytes still wait, as on the desktop.
  const bool bytes = translation.kind == KeyTranslation::Kind::kBytes;
  return bytes && (modifiers.ctrl || modifiers.alt) ? WebKeyUse::kPassOn : WebKeyUse::kKeep;
}

void WebPlatform::StartTone(uint16_t hz) {
  JsTone(hz);
}

void WebPlatform::StopTone() {
  JsTone(0);
}

}  // namespace himur

// The page hands each key-down to the platform it was given at attach.
extern "C" EMSCRIPTEN_KEEPALIVE int himur_web_key(void* platform, int usage, int shift, int ctrl,
                                                  int alt, int capsLock, int numLock, int meta,
                                                  int reported) {
  const himur::KeyModifiers modifiers{shift != 0, ctrl != 0, alt != 0, capsLock != 0, numLock != 0};
  auto* web = static_cast<himur::WebPlatform*>(platform);
  const auto character = static_cast<uint8_t>(reported > 0 && reported < 128 ? reported : 0);
  return static_cast<int>(
      web->TakeKey(static_cast<uint16_t>(usage), modifiers, meta != 0, character));
}
