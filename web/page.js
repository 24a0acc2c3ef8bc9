// The page around the game: fits the canvas to the display, hands keys and taps to the
// program, asks before a running game is left, shows how the program ended with "play
// again", chooses the pack the program reads and the language of the page.
(function () {
  const canvas = document.getElementById("screen");
  const stage = document.getElementById("stage");
  const room = document.getElementById("room");
  const endedPanel = document.getElementById("ended");
  const packPanel = document.getElementById("pack-panel");
  const packStatus = document.getElementById("pack-status");
  const kSampleFolder = "/sample";
  const kOwnFolder = "/own";
  const kStoreKey = "himur.pack";
  // The choices the page remembers, and the values they start with.
  const kChoices = {
    scaling: ["himur.scaling", "sharp"],
    muted: ["himur.muted", "no"],
    keys: ["himur.keys", matchMedia("(pointer: coarse)").matches ? "shown" : "hidden"],
  };

  // What the tests and the figures read: the first frame's time, the tones, the ends, the
  // last drawing of the program and the screen's scale.
  const observed = (window.himurObserved = {
    firstFrameMs: null, lastPaintMs: null, lastDrawn: null, tones: [], ends: [], fit: null,
  });
  let ownPack = loadRememberedPack(); // {name, files: [{name, bytes}]}, or null for the sample
  let keysGiven = 0; // keys and taps handed to the program since it started

  function remembered(choice) {
    const [key, initial] = kChoices[choice];
    try {
      return localStorage.getItem(key) || initial;
    } catch (error) {
      return initial;
    }
  }

  function remember(choice, value) {
    try {
      localStorage.setItem(kChoices[choice][0], value);
    } catch (error) {
      // the page goes on with the choice for this visit
    }
  }

  // --- Screen -------------------------------------------------------------------------------
  const screenFit = ScreenFit.create(canvas, document.getElementById("sharp"));
  const scaling = document.getElementById("scaling");
  const keysPanel = document.getElementById("keys");
  scaling.value = remembered("scaling");

  // The on-screen keys go below the screen or beside it, wherever the screen comes out larger.
  function fit() {
    let best = null;
    for (const place of touchKeys && touchKeys.shown() ? ["bottom", "side"] : ["bottom"]) {
      stage.dataset.keysAt = place;
      const size = ScreenFit.plan(...roomSize(), scaling.value);
      if (best === null || size.scale > best.scale) best = { place, scale: size.scale };
    }
    stage.dataset.keysAt = best.place;
    observed.fit = screenFit.fit(room, scaling.value);
    observed.fit.ratio = window.devicePixelRatio || 1;
    document.body.dataset.portrait = String(isPortraitPhone());
  }

  function roomSize() {
    const deviceRoom = ScreenFit.deviceRoom(room, window.devicePixelRatio || 1);
    return [deviceRoom.width, deviceRoom.height];
  }

  // A touch screen narrower than the game and higher than wide: the page asks to turn it.
  function isPortraitPhone() {
    const touch = matchMedia("(pointer: coarse)").matches || navigator.maxTouchPoints > 0;
    return touch && innerHeight > innerWidth && innerWidth < 640;
  }

  // The device pixel ratio changes with the zoom and between displays.
  function watchPixelRatio() {
    const query = matchMedia("(resolution: " + (window.devicePixelRatio || 1) + "dppx)");
    query.addEventListener("change", () => {
      fit();
      watchPixelRatio();
    }, { once: true });
  }

  scaling.addEventListener("change", () => {
    remember("scaling", scaling.value);
    fit();
    canvas.focus();
  });

  function enterFullScreen() {
    const request = stage.requestFullscreen ? stage.requestFullscreen()
      : stage.webkitRequestFullscreen ? stage.webkitRequestFullscreen() : null;
    // In Chromium the keyboard lock lets Esc reach the game; holding Esc leaves full screen.
    Promise.resolve(request)
      .then(() => navigator.keyboard && navigator.keyboard.lock &&
        navigator.keyboard.lock(["Escape"]))
      .catch(() => {});
  }

  // Safari before 16.4 knows only the prefixed calls.
  function toggleFullScreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else if (document.webkitFullscreenElement) document.webkitExitFullscreen();
    else enterFullScreen();
  }

  // --- Language -----------------------------------------------------------------------------
  const languageButton = document.getElementById("language");
  const howToLink = document.getElementById("how-to");

  // The page in `language`, the how-to page opened in it too; the switch names the other.
  function showLanguage(language) {
    PageLanguage.show(language);
    languageButton.lang = PageLanguage.languages.find((other) => other !== language);
    howToLink.href = "howto.html#" + language;
  }

  languageButton.addEventListener("click", () => {
    PageLanguage.choose(languageButton.lang);
    showLanguage(languageButton.lang);
    fit(); // the bar and the keys may have changed size
  });
  // Until a language is chosen, the page follows the browser's.
  window.addEventListener("languagechange", () => {
    showLanguage(PageLanguage.current());
    fit();
  });

  // --- Keys ---------------------------------------------------------------------------------
  // Keys go to the game unless a control of the page has the focus.
  function keysGoToGame() {
    const focused = document.activeElement;
    return !focused || focused === document.body || focused === canvas;
  }

  // The page's own access keys, Alt (with Shift or Ctrl or not) and a letter, the same in
  // every browser: the control of that letter acts, and the game is not given the key.
  function accessKeyTarget(event) {
    if (!event.altKey || event.metaKey || !/^Key[A-Z]$/.test(event.code)) return null;
    return document.querySelector('[accesskey="' + event.code.slice(3).toLowerCase() + '"]');
  }

  function useAccessKey(target) {
    target.focus();
    if (target.tagName === "BUTTON" || target.tagName === "A") target.click();
  }

  // While Alt is held, the controls show their access keys.
  function showHints(shown) {
    if (shown) document.body.dataset.hints = "shown";
    else delete document.body.dataset.hints;
  }
  window.addEventListener("keyup", (event) => {
    if (event.key === "Alt") showHints(false);
  });
  window.addEventListener("blur", () => showHints(false));

  window.addEventListener("keydown", (event) => {
    if (event.key === "Alt") showHints(true);
    const target = accessKeyTarget(event);
    if (target) {
      event.preventDefault();
      if (!event.repeat) useAccessKey(target);
      return;
    }
    if (!keysGoToGame()) {
      // Esc on a control of the page gives the keyboard back to the game.
      if (event.key === "Escape" && event.target.tagName !== "SELECT") {
        packPanel.hidden = true;
        canvas.focus();
        event.preventDefault();
      }
      return;
    }
    const usage = HID_USAGES[event.code];
    if (usage === undefined || !window.himurWeb) return;
    if (himurWeb.running()) ++keysGiven;
    if (himurWeb.key(event, usage)) event.preventDefault();
  });

  const touchKeys = TouchKeys.create(keysPanel, (usage) => {
    if (!window.himurWeb) return;
    if (himurWeb.running()) ++keysGiven;
    himurWeb.tap(usage);
  }, fit);
  // A touch starts sound only once it ends: the end of a touch is the user's gesture.
  keysPanel.addEventListener("pointerup", () => window.himurWeb && himurWeb.startAudio());

  // --- Leaving the page ---------------------------------------------------------------------
  // While a game runs, the browser asks before the page is closed, reloaded or left.
  window.addEventListener("beforeunload", (event) => {
    if (document.body.dataset.state !== "running" || keysGiven === 0) return;
    event.preventDefault();
    event.returnValue = "";
  });

  // --- The program's end and a fresh start ---------------------------------------------------
  // The words for each exit status; any other is a content error's.
  const kEndWords = { 0: "end.declined", 1: "end.noScreen", 255: "end.break" };

  function text(bytes) {
    return new TextDecoder("latin1").decode(bytes).replace(/\r\n?/g, "\n").trimEnd();
  }

  function ended(status, out, err) {
    const report = [text(out), text(err)].filter((t) => t !== "");
    observed.ends.push({ status, out: text(out), err: text(err) });
    PageLanguage.set(document.getElementById("ended-words"), kEndWords[status] || "end.content",
      { status });
    const reportBox = document.getElementById("ended-report");
    reportBox.textContent = report.join("\n");
    reportBox.hidden = report.length === 0;
    endedPanel.hidden = false;
    document.body.dataset.state = "ended";
    document.getElementById("play-again").focus();
  }

  function restart() {
    endedPanel.hidden = true;
    himurWeb.requestRestart();
    canvas.focus();
  }
  document.getElementById("play-again").addEventListener("click", restart);

  // --- Packs --------------------------------------------------------------------------------
  function isPackFile(name) {
    return /\.dat$/i.test(name) && !name.startsWith("__MACOSX/");
  }

  function baseName(path) {
    return path.slice(path.lastIndexOf("/") + 1);
  }

  function enterPackFolder(fs) {
    if (ownPack === null) {
      fs.chdir(kSampleFolder);
      return;
    }
    fs.chdir("/");
    if (fs.analyzePath(kOwnFolder).exists) {
      for (const name of fs.readdir(kOwnFolder)) {
        if (name !== "." && name !== "..") fs.unlink(kOwnFolder + "/" + name);
      }
    } else {
      fs.mkdir(kOwnFolder);
    }
    for (const file of ownPack.files) fs.writeFile(kOwnFolder + "/" + file.name, file.bytes);
    fs.chdir(kOwnFolder);
  }

  async function readChosenFiles(fileList) {
    const files = [];
    for (const file of fileList) {
      const isZip = /\.zip$/i.test(file.name);
      if (!isZip && !isPackFile(file.name)) continue;
      checkChosenFileSize(file.name, file.size, isZip);
      const bytes = new Uint8Array(await file.arrayBuffer());
      if (isZip) {
        for (const entry of await unzipFiles(bytes, isPackFile)) {
          files.push({ name: baseName(entry.name), bytes: entry.bytes });
        }
      } else {
        files.push({ name: baseName(file.name), bytes });
      }
    }
    return files;
  }

  // A pack that plays closes the panel; its message stays in the bar. `name` is the folder's
  // or the one file's, null for several files.
  async function choosePack(fileList, name) {
    try {
      const files = await readChosenFiles(fileList);
      if (files.length === 0) {
        if (name === null) showPackStatus("pack.noFilesChosen");
        else showPackStatus("pack.noFiles", { name });
        return;
      }
      ownPack = { name, files };
      if (document.getElementById("remember").checked) rememberPack();
      const count = { key: "pack.files", args: { count: files.length } };
      if (name === null) showPackStatus("pack.playingChosen", { files: count });
      else showPackStatus("pack.playing", { name, files: count });
      packPanel.hidden = true;
      restart();
    } catch (error) {
      showPackStatus("pack.unreadable", { reason: reasonOf(error) });
    }
  }

  // An error of the page's own in the page's language; the browser's in its words.
  function reasonOf(error) {
    return error.text || error.message;
  }

  function showPackStatus(key, args) {
    PageLanguage.set(packStatus, key, args);
  }

  function base64(bytes) {
    let binary = "";
    for (let i = 0; i < bytes.length; i += 8192) {
      binary += String.fromCharCode(...bytes.subarray(i, i + 8192));
    }
    return btoa(binary);
  }

  function rememberPack() {
    const stored = {
      name: ownPack.name,
      files: ownPack.files.map((f) => ({ name: f.name, data: base64(f.bytes) })),
    };
    try {
      localStorage.setItem(kStoreKey, JSON.stringify(stored));
    } catch (error) {
      showPackStatus("pack.notKept", { reason: reasonOf(error) });
    }
  }

  function loadRememberedPack() {
    try {
      const stored = JSON.parse(localStorage.getItem(kStoreKey));
      if (!stored) return null;
      const files = stored.files.map((f) => ({
        name: f.name,
        bytes: Uint8Array.from(atob(f.data), (c) => c.charCodeAt(0)),
      }));
      return { name: stored.name, files };
    } catch (error) {
      return null;
    }
  }

  const folderInput = document.getElementById("pack-folder");
  const filesInput = document.getElementById("pack-files");
  folderInput.addEventListener("change", () => {
    const first = folderInput.files[0];
    const name = first ? first.webkitRelativePath.split("/")[0] : null;
    // Only the folder's own files, not those of folders inside it.
    const own = Array.from(folderInput.files).filter(
      (f) => !f.webkitRelativePath.slice(name.length + 1).includes("/"));
    choosePack(own, name);
    folderInput.value = "";
  });
  filesInput.addEventListener("change", () => {
    const files = Array.from(filesInput.files);
    choosePack(files, files.length === 1 ? files[0].name : null);
    filesInput.value = "";
  });
  document.getElementById("forget").addEventListener("click", () => {
    localStorage.removeItem(kStoreKey);
    showPackStatus("pack.forgotten");
  });
  document.getElementById("sample").addEventListener("click", () => {
    ownPack = null;
    showPackStatus("pack.playingSample");
    packPanel.hidden = true;
    restart();
  });

  // --- The bar ------------------------------------------------------------------------------
  const muteButton = document.getElementById("mute");
  const keysButton = document.getElementById("show-keys");

  function showMuted(muted) {
    muteButton.setAttribute("aria-pressed", String(muted));
    PageLanguage.set(muteButton, muted ? "bar.unmute" : "bar.mute");
    if (window.himurWeb) himurWeb.setMuted(muted);
  }

  function showKeys(shown) {
    keysButton.setAttribute("aria-pressed", String(shown));
    touchKeys.show(shown);
  }

  muteButton.addEventListener("click", () => {
    const muted = muteButton.getAttribute("aria-pressed") !== "true";
    remember("muted", muted ? "yes" : "no");
    showMuted(muted);
  });
  keysButton.addEventListener("click", () => {
    const shown = !touchKeys.shown();
    remember("keys", shown ? "shown" : "hidden");
    showKeys(shown);
  });
  // From the keyboard the panel takes the focus, so that Tab goes on among its controls.
  document.getElementById("own-pack").addEventListener("click", (event) => {
    packPanel.hidden = !packPanel.hidden;
    if (!packPanel.hidden && event.detail === 0) document.getElementById("choose-files").focus();
  });
  document.getElementById("choose-folder").addEventListener("click", () => folderInput.click());
  document.getElementById("choose-files").addEventListener("click", () => filesInput.click());
  document.getElementById("full-screen").addEventListener("click", toggleFullScreen);
  // Controls that act at once give the keyboard back to the game; the others only when
  // clicked, so that from the keyboard Tab goes on among them.
  const kGiveBack = new Set(["full-screen", "mute", "show-keys", "sample", "language"]);
  for (const control of document.querySelectorAll("#bar button, #pack-panel button, #remember")) {
    control.addEventListener("click", (event) => {
      if (kGiveBack.has(control.id)) canvas.focus();
      else if (event.detail !== 0) control.blur();
    });
  }
  showLanguage(PageLanguage.current());
  if (ownPack && ownPack.name !== null) {
    showPackStatus("pack.playingRemembered", { name: ownPack.name });
  } else if (ownPack) {
    const count = { key: "pack.files", args: { count: ownPack.files.length } };
    showPackStatus("pack.playingRememberedChosen", { files: count });
  }

  showMuted(remembered("muted") === "yes");
  showKeys(remembered("keys") === "shown");
  window.addEventListener("resize", fit);
  new ResizeObserver(fit).observe(stage);
  watchPixelRatio();
  fit();

  window.Module = {
    canvas,
    page: {
      canvas,
      enterPackFolder,
      ended,
      toggleFullScreen,
      started() {
        keysGiven = 0;
        document.body.dataset.state = "running";
        showMuted(muteButton.getAttribute("aria-pressed") === "true");
      },
      drawn(top) {
        observed.lastDrawn = { top, atMs: performance.now() };
      },
      painted() {
        screenFit.paint();
        observed.lastPaintMs = performance.now();
        if (observed.firstFrameMs === null) observed.firstFrameMs = observed.lastPaintMs;
      },
      toneChanged(hz, audioState) {
        observed.tones.push({ hz, audioState, atMs: performance.now() });
      },
    },
    print: (line) => console.log(line),
    printErr: (line) => console.error(line),
  };
})();
