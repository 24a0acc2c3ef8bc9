// The game's screen on the page: fitted to the room the bar and the on-screen keys leave, at
// the scaling chosen, again at every change of size or of the pixel ratio; and full screen.
const PageScreen = (function () {
  // A touch screen narrower than the game and higher than wide: the page asks to turn it.
  function isPortraitPhone() {
    const touch = matchMedia("(pointer: coarse)").matches || navigator.maxTouchPoints > 0;
    return touch && innerHeight > innerWidth && innerWidth < 640;
  }

  function enterFullScreen(stage) {
    const request = stage.requestFullscreen ? stage.requestFullscreen()
      : stage.webkitRequestFullscreen ? stage.webkitRequestFullscreen() : null;
    // In Chromium the keyboard lock lets Esc reach the game; holding Esc leaves full screen.
    Promise.resolve(request)
      .then(() => navigator.keyboard && navigator.keyboard.lock &&
        navigator.keyboard.lock(["Escape"]))
      .catch(() => {});
  }

  // `keysShown()` says whether the on-screen keys take room, `arrangeKeys(stage, gameScale)`
  // lays them out; `record.fit` gets each fit.
  function create({ canvas, keysShown, arrangeKeys, record }) {
    const stage = document.getElementById("stage");
    const room = document.getElementById("room");
    const scaling = document.getElementById("scaling");
    const screenFit = ScreenFit.create(canvas, document.getElementById("sharp"));
    scaling.value = PageStore.choice("scaling");

    function roomSize() {
      const deviceRoom = ScreenFit.deviceRoom(room, window.devicePixelRatio || 1);
      return [deviceRoom.width, deviceRoom.height];
    }

    // The on-screen keys go below the screen or beside it, all of them inside the stage,
    // wherever the screen comes out largest.
    function fit() {
      if (keysShown()) {
        arrangeKeys(stage, () => ScreenFit.plan(...roomSize(), scaling.value).scale);
      } else {
        stage.dataset.keysAt = "bottom";
      }
      record.fit = screenFit.fit(room, scaling.value);
      record.fit.ratio = window.devicePixelRatio || 1;
      document.body.dataset.portrait = String(isPortraitPhone());
    }

    // The device pixel ratio changes with the zoom and between displays.
    function watchPixelRatio() {
      const query = matchMedia("(resolution: " + (window.devicePixelRatio || 1) + "dppx)");
      query.addEventListener("change", () => {
        fit();
        watchPixelRatio();
      }, { once: true });
    }

    // Safari before 16.4 knows only the prefixed calls.
    function toggleFullScreen() {
      if (document.fullscreenElement) document.exitFullscreen();
      else if (document.webkitFullscreenElement) document.webkitExitFullscreen();
      else enterFullScreen(stage);
    }

    scaling.addEventListener("change", () => {
      PageStore.keepChoice("scaling", scaling.value);
      fit();
      canvas.focus();
    });
    document.getElementById("full-screen").addEventListener("click", toggleFullScreen);

    // Fits now and at every change from here on.
    function watch() {
      window.addEventListener("resize", fit);
      new ResizeObserver(fit).observe(stage);
      // The room's size in device pixels also changes with the pixel ratio alone.
      try {
        new ResizeObserver(fit).observe(room, { box: "device-pixel-content-box" });
      } catch (error) {
        // the pixel ratio's media query stands in
      }
      watchPixelRatio();
      fit();
    }

    return { fit, watch, toggleFullScreen, paint: () => screenFit.paint() };
  }

  return { create };
})();
