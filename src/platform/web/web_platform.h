// The browser's platform: the framebuffer painted onto the page's canvas, keys from the page
// through the shared US key tables, a Web Audio tone, the screen's texts for screen readers,
// and waits that give the page its turn.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/physical_keys.h"
#include "platform/polling_platform.h"

namespace himur {

// Thrown from a wait when the page asks for the program to start afresh (a new pack).
struct WebRestart {};

// What the page does with a key-down: leave it to the browser, keep it from the browser, or
// keep it and toggle full screen.
enum class WebKeyUse : int { kPassOn = 0, kKeep = 1, kToggleFullScreen = 2 };

class WebPlatform final : public PollingPlatform {
 public:
  WebPlatform();
  ~WebPlatform() override;
  WebPlatform(const WebPlatform&) = delete;
  WebPlatform& operator=(const WebPlatform&) = delete;

  void InitGraph() override;
  void StartTone(uint16_t hz) override;
  void StopTone() override;
  void OfferToReaders(std::string_view visual) override;

  // A key-down from the page, queued as the bytes of the shared key tables; `reported` is
  // the character the browser reports for it (0: none).
  WebKeyUse TakeKey(uint16_t usage, KeyModifiers modifiers, bool withMeta, uint8_t reported);

 private:
  // The page paints the changed area at its next frame: nothing waits to be shown here.
  void Drawn(const ScreenRect& area) override;
  // Gives the page its turn until a key arrives or `longestMs` pass (kUntilAnEvent: until a
  // key); a restart asked for meanwhile throws WebRestart.
  void Wait(int longestMs) override;
};

}  // namespace himur
