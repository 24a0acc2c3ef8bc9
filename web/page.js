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
  const screenText = document.getElementById("screen-text");
  const kSampleFolder = "/sample";
  const kOwnFolder = "/own";
  const kStoreKey = "himur.pack";
  const kSpreadsheetTypes = {
    ".xlsx": "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet",
    ".ods": "application/vnd.oasis.opendocument.spreadsheet",
  };
  // The choices the page remembers, and the values they start with.
  const kChoices = {
    scaling: ["himur.scaling", "sharp"],
    muted: ["himur.muted", "no"],
    keys: ["himur.keys", matchMedia("(pointer: coarse)").matches ? "shown" : "hidden"],
  };

  // What the tests and the figures read: the first frame's time, the tones, the ends, the
  // texts offered to screen readers, the last drawing of the program, the screen's scale, the
  // quizzes chosen, the answers of their checks and the downloads.
  const observed = (window.himurObserved = {
    firstFrameMs: null, lastPaintMs: null, lastDrawn: null, tones: [], ends: [], fit: null,
    textsShown: [],
    choices: 0, checks: [], downloads: [],
    // The pack the game was last given, as text (a function, so that copies of the rest
    // leave it out).
    playedPack: () => (ownPack ? storedPack(ownPack) : null),
  });
  // A page saved for a class plays the quiz it holds, and no other.
  const classPack = window.HIMUR_CLASS_PACK ? packOf(window.HIMUR_CLASS_PACK) : null;
  let ownPack = classPack || loadRememberedPack(); // {name, files: [{name, bytes}]}, or null
  // for the sample
  let keysGiven = 0; // keys and taps handed to the program since its current game started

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

  // The on-screen keys go below the screen or beside it, all of them inside the stage,
  // wherever the screen comes out largest.
  function fit() {
    if (touchKeys && touchKeys.shown()) {
      touchKeys.arrange(stage, () => ScreenFit.plan(...roomSize(), scaling.value).scale);
    } else {
      stage.dataset.keysAt = "bottom";
    }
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

  // How to play: beside the page, or within a page saved for a class.
  const howToPage = window.HIMUR_CLASS_HOWTO
    ? URL.createObjectURL(new Blob([HIMUR_CLASS_HOWTO], { type: "text/html" })) : "howto.html";

  // The page in `language`, the how-to page opened in it too; the switch names the other.
  function showLanguage(language) {
    PageLanguage.show(language);
    languageButton.lang = PageLanguage.languages.find((other) => other !== language);
    howToLink.href = howToPage + "#" + language;
    // A window's title shows the quiz's name without the marks that isolate it in the page.
    if (classPack) {
      document.title = PageLanguage.text(language, "class.title", { name: classPack.name })
        .replace(/[\u2066-\u2069]/g, "");
    }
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

  // Tab on a fresh page goes to the bar's controls, in order, and from the last to the game,
  // where Tab stays; Shift+Tab leaves the game for the bar again. Every other key of a fresh
  // page is the game's.
  function tabLeavesGame(event) {
    if (event.key !== "Tab" || event.altKey || event.ctrlKey || event.metaKey) return false;
    return document.activeElement !== canvas || event.shiftKey;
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
        if (!previewPanel.hidden) {
          closePreview();
        } else {
          packPanel.hidden = true;
          canvas.focus();
        }
        event.preventDefault();
      }
      return;
    }
    if (tabLeavesGame(event)) return;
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

  // A trap in the program's code (an access out of its memory, say) ends it as an abort does.
  window.addEventListener("error", (event) => {
    if (event.error instanceof WebAssembly.RuntimeError) faulted(String(event.error));
  });
  window.addEventListener("unhandledrejection", (event) => {
    if (event.reason instanceof WebAssembly.RuntimeError) faulted(String(event.reason));
  });

  // After a fault the program cannot go on: "Play again" loads the page afresh.
  function faulted(what) {
    observed.ends.push({ status: null, fault: what });
    PageLanguage.set(document.getElementById("ended-words"), "end.fault", { reason: what });
    document.getElementById("ended-report").hidden = true;
    endedPanel.hidden = false;
    document.body.dataset.state = "faulted";
    document.getElementById("play-again").focus();
  }

  function restart() {
    if (document.body.dataset.state === "faulted") {
      location.reload();
      return;
    }
    endedPanel.hidden = true;
    himurWeb.requestRestart();
    canvas.focus();
  }
  document.getElementById("play-again").addEventListener("click", restart);

  // --- Packs --------------------------------------------------------------------------------
  // The pack's files in the program's file system, their folders made as their names say
  // ("questions/geo.dat"), so that the game reads them as the desktop build does.
  function enterPackFolder(fs) {
    if (ownPack === null) {
      fs.chdir(kSampleFolder);
      return;
    }
    fs.chdir("/");
    FileTree.remove(fs, kOwnFolder);
    FileTree.makeFolders(fs, kOwnFolder);
    FileTree.write(fs, kOwnFolder, ownPack.files.map((f) => ({ path: f.name, bytes: f.bytes })));
    fs.chdir(kOwnFolder);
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

  function unbase64(data) {
    return Uint8Array.from(atob(data), (c) => c.charCodeAt(0));
  }

  // A pack as text: {name, files: [{name, data (base64)}]}, as the browser keeps it and as a
  // page saved for a class holds it.
  function storedPack(pack) {
    const files = pack.files.map((f) => ({ name: f.name, data: base64(f.bytes) }));
    return { name: pack.name, files };
  }

  function packOf(stored) {
    const files = stored.files.map((f) => ({ name: f.name, bytes: unbase64(f.data) }));
    return { name: stored.name, files };
  }

  function rememberPack() {
    try {
      localStorage.setItem(kStoreKey, JSON.stringify(storedPack(ownPack)));
    } catch (error) {
      showPackStatus("pack.notKept", { reason: reasonOf(error) });
    }
  }

  function loadRememberedPack() {
    try {
      const stored = JSON.parse(localStorage.getItem(kStoreKey));
      return stored ? packOf(stored) : null;
    } catch (error) {
      return null;
    }
  }

  // The pack starts afresh in the game; the panel gets out of the way, and the bar says how
  // many messages its check left there.
  function playPack(pack, messages) {
    ownPack = pack;
    if (document.getElementById("remember").checked) rememberPack();
    const name = pack.name ?? { key: "pack.files", args: { count: pack.files.length } };
    if (messages > 0) {
      showPackStatus("pack.playingWithMessages", { name,
        messages: { key: "pack.messages", args: { count: messages } } });
    } else {
      showPackStatus("pack.playing", { name });
    }
    packPanel.hidden = true;
    restart();
  }

  // --- Quizzes ------------------------------------------------------------------------------
  // A quiz chosen on the page is built or read, and checked, by the tool's own code before
  // the game may start on it; its messages are listed as the tool words them.
  const quizStatus = document.getElementById("quiz-status");
  const quizMessages = document.getElementById("quiz-messages");
  const quizActions = document.getElementById("quiz-actions");
  let quiz = null; // the last quiz checked without error: {choice, name, pack}

  function showQuizStatus(state, key, args) {
    quizStatus.hidden = false;
    quizStatus.dataset.state = state;
    PageLanguage.set(quizStatus, key, args);
  }

  // The tool's messages in `list`, each a line in the page's language (the one they were asked
  // in), read in its direction.
  function listMessages(list, messages) {
    list.replaceChildren(...messages.map((message) => {
      const item = document.createElement("li");
      item.dir = document.documentElement.dir;
      item.dataset.severity = message.severity;
      item.textContent = message.line;
      return item;
    }));
    list.hidden = messages.length === 0;
  }

  const showMessages = (messages) => listMessages(quizMessages, messages);

  // Reads the choice with `read` (a promise of the quiz, null when it holds none) and checks
  // it; `shown` names it on the page (null for `count` .dat files).
  async function chooseQuiz(read, shown, count, notFound) {
    const name = shown === null ? { key: "pack.files", args: { count } } : shown;
    quizActions.hidden = true;
    showMessages([]);
    showQuizStatus("reading", "quiz.reading", { name });
    try {
      await checkQuiz(read, shown, name, notFound);
    } finally {
      ++observed.choices;
    }
  }

  async function checkQuiz(read, shown, name, notFound) {
    let choice = null;
    let result = null;
    try {
      choice = await read();
      if (choice === null) {
        showQuizStatus("errors", notFound.key, notFound.args);
        return;
      }
      result = await HimurAuthoring.check(choice, PageLanguage.current());
    } catch (error) {
      if (error.stopped) showQuizStatus("errors", "quiz.stopped", { reason: error.message });
      else showQuizStatus("errors", "pack.unreadable", { reason: reasonOf(error) });
      return;
    }
    const answer = result.answer;
    showMessages(answer.messages);
    observed.checks.push(answer);
    if (answer.status !== 0) {
      showQuizStatus("errors", "quiz.errors", { name,
        errors: { key: "quiz.errorCount", args: { count: answer.errors } } });
      return;
    }
    quiz = { choice, name, pack: { name: shown,
      files: result.files.map((file) => ({ name: file.path, bytes: file.bytes })) } };
    quizActions.hidden = false;
    showQuizStatus("ready", "quiz.ready", { name, summary: answer.summary });
    playPack(quiz.pack, answer.messages.length);
  }

  // Hands `bytes` to the browser as a download named `file`.
  function download(bytes, file, type) {
    const blob = new Blob([bytes], { type });
    const link = document.createElement("a");
    link.href = URL.createObjectURL(blob);
    link.download = file;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
    observed.downloads.push({ file, size: blob.size, blob });
    showQuizStatus("ready", "quiz.downloaded", { file });
  }

  // Runs an action of the tool on the quiz (or none) that gives a file to download.
  async function downloadMade(make, type) {
    try {
      const made = await make();
      if (made.answer.status !== 0) {
        showMessages(made.answer.messages);
        showQuizStatus("errors", "quiz.errors", { name: quiz ? quiz.name : "",
          errors: { key: "quiz.errorCount", args: { count: made.answer.errors } } });
        return;
      }
      download(made.bytes, made.file, type);
    } catch (error) {
      showQuizStatus("errors", "quiz.stopped", { reason: error.message });
    }
  }

  // --- The preview ---------------------------------------------------------------------------
  const previewPanel = document.getElementById("preview-panel");
  const previewHeading = document.getElementById("preview-heading");
  const previewScreens = document.getElementById("preview-screens");
  const previewMessages = document.getElementById("preview-messages");

  function closePreview() {
    for (const image of previewScreens.querySelectorAll("img")) URL.revokeObjectURL(image.src);
    previewScreens.replaceChildren();
    listMessages(previewMessages, []);
    previewPanel.hidden = true;
  }

  function figure(screen, picture) {
    const element = document.createElement("figure");
    element.dataset.name = screen.name;
    const image = document.createElement("img");
    image.src = URL.createObjectURL(new Blob([picture], { type: "image/png" }));
    image.alt = screen.heading;
    image.loading = "lazy";
    const caption = document.createElement("figcaption");
    const heading = document.createElement("div");
    heading.className = "heading";
    heading.dir = document.documentElement.dir;
    heading.textContent = screen.heading;
    caption.append(heading);
    for (const text of screen.texts) {
      const line = document.createElement("div");
      line.dir = "rtl";
      const place = document.createElement("span");
      place.className = "place";
      place.dir = document.documentElement.dir;
      place.textContent = text.place;
      line.append(text.text + " ", place);
      caption.append(line);
    }
    element.append(image, caption);
    return element;
  }

  // Every screen of the quiz as the game draws it, in a grid over the game.
  async function showPreview() {
    closePreview();
    previewPanel.hidden = false;
    PageLanguage.set(previewHeading, "preview.drawing", { name: quiz.name });
    document.getElementById("preview-close").focus();
    await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
    try {
      const { answer, pictures } = await HimurAuthoring.preview(quiz.choice,
        PageLanguage.current());
      if (answer.status !== 0) {
        closePreview();
        showMessages(answer.messages);
        return;
      }
      previewScreens.replaceChildren(
        ...answer.screens.map((screen) => figure(screen, pictures.get(screen.name))));
      // The check's messages again, and the note of a pack of more screens than a preview draws.
      listMessages(previewMessages, answer.messages);
      PageLanguage.set(previewHeading, "preview.heading", { name: quiz.name,
        screens: { key: "preview.screens", args: { count: answer.screens.length } } });
    } catch (error) {
      closePreview();
      showQuizStatus("errors", "quiz.stopped", { reason: error.message });
    }
  }

  // --- A page for the class ------------------------------------------------------------------
  // One HTML file: the page with every script written into it (himur-class.js, loaded only
  // now) and the quiz's pack, which it plays alone.
  function loadClassPage() {
    return new Promise((resolve, reject) => {
      if (window.HIMUR_CLASS_PAGE) return resolve();
      const script = document.createElement("script");
      script.src = "himur-class.js";
      script.onload = resolve;
      script.onerror = () => reject(new Error("himur-class.js could not be loaded"));
      document.head.appendChild(script);
    });
  }

  // JSON that may stand inside a <script> element.
  const scriptJson = (value) => JSON.stringify(value).replace(/</g, "\\u003c");

  async function saveForClass() {
    try {
      await loadClassPage();
    } catch (error) {
      showQuizStatus("errors", "pack.unreadable", { reason: error.message });
      return;
    }
    const pack = storedPack({ name: quiz.pack.name ?? quiz.choice.stem, files: quiz.pack.files });
    const html = HIMUR_CLASS_PAGE.replace(/<!--himur-class-pack[^>]*-->/, () =>
      "<script>var HIMUR_CLASS_PACK = " + scriptJson(pack) + ";\nvar HIMUR_CLASS_HOWTO = " +
      scriptJson(HIMUR_CLASS_HOWTO) + ";</script>");
    download(html, quiz.choice.stem + ".html", "text/html");
  }

  // --- The quiz panel ------------------------------------------------------------------------
  const folderInput = document.getElementById("pack-folder");
  const filesInput = document.getElementById("pack-files");
  folderInput.addEventListener("change", () => {
    const files = Array.from(folderInput.files);
    const name = files.length > 0 ? files[0].webkitRelativePath.split("/")[0] : "";
    chooseQuiz(() => QuizFiles.fromFolder(files), name, files.length,
      { key: "quiz.notFound", args: { name } });
    folderInput.value = "";
  });
  filesInput.addEventListener("change", () => {
    const files = Array.from(filesInput.files);
    const alone = files.length === 1 ? files[0].name : null;
    chooseQuiz(() => QuizFiles.fromFiles(files), alone, files.length, alone && /\.zip$/i.test(alone)
      ? { key: "quiz.notFound", args: { name: alone } } : { key: "quiz.mixed" });
    filesInput.value = "";
  });
  document.getElementById("quiz-play").addEventListener("click",
    () => playPack(quiz.pack, observed.checks.at(-1).messages.length));
  document.getElementById("quiz-preview").addEventListener("click", showPreview);
  document.getElementById("preview-close").addEventListener("click", () => {
    closePreview();
    document.getElementById("quiz-preview").focus();
  });
  document.getElementById("quiz-save").addEventListener("click", saveForClass);
  document.getElementById("quiz-zip").addEventListener("click", () => downloadMade(async () => ({
    ...(await HimurAuthoring.zip(quiz.choice, PageLanguage.current())),
    file: quiz.choice.stem + ".zip" }),
    "application/zip"));
  document.getElementById("quiz-export").addEventListener("click", () => downloadMade(
    async () => ({ ...(await HimurAuthoring.exportAs(quiz.choice, ".xlsx",
      PageLanguage.current())),
      file: quiz.choice.stem + ".xlsx" }), kSpreadsheetTypes[".xlsx"]));
  for (const extension of [".xlsx", ".ods"]) {
    document.getElementById("template" + extension.replace(".", "-")).addEventListener("click",
      () => downloadMade(async () => ({
        ...(await HimurAuthoring.template(extension, PageLanguage.current())),
        file: "quiz" + extension }), kSpreadsheetTypes[extension]));
  }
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

  // One label, "mute", pressed while muted: a screen reader says "mute, pressed".
  function showMuted(muted) {
    muteButton.setAttribute("aria-pressed", String(muted));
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
  const kGiveBack = new Set(["full-screen", "mute", "show-keys", "sample", "language",
    "quiz-play"]);
  for (const control of document.querySelectorAll("#bar button, #pack-panel button, #remember")) {
    control.addEventListener("click", (event) => {
      if (kGiveBack.has(control.id)) canvas.focus();
      else if (event.detail !== 0) control.blur();
    });
  }
  showLanguage(PageLanguage.current());
  if (classPack) {
    // Nothing else is read here: the quiz panel and its access key are gone.
    const ownPackButton = document.getElementById("own-pack");
    ownPackButton.hidden = true;
    ownPackButton.removeAttribute("data-access");
    ownPackButton.removeAttribute("accesskey");
    document.querySelector("title").removeAttribute("data-text");
    showLanguage(PageLanguage.current());
    showPackStatus("class.playing", { name: classPack.name });
  } else if (ownPack && ownPack.name !== null) {
    showPackStatus("pack.playingRemembered", { name: ownPack.name });
  } else if (ownPack) {
    const count = { key: "pack.files", args: { count: ownPack.files.length } };
    showPackStatus("pack.playingRememberedChosen", { files: count });
  }

  showMuted(remembered("muted") === "yes");
  showKeys(remembered("keys") === "shown");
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

  window.Module = {
    canvas,
    page: {
      canvas,
      enterPackFolder,
      ended,
      toggleFullScreen,
      started() {
        document.body.dataset.state = "running";
        showMuted(muteButton.getAttribute("aria-pressed") === "true");
      },
      gameStarted() {
        keysGiven = 0;
      },
      // The texts the game drew since it last waited: the live region says them.
      textsShown(texts) {
        observed.textsShown.push(...texts);
        screenText.replaceChildren(...texts.map((line) => {
          const paragraph = document.createElement("p");
          paragraph.textContent = line;
          return paragraph;
        }));
      },
      drawn(top) {
        observed.lastDrawn = { top, atMs: performance.now() };
      },
      painted() {
        screenFit.paint();
        observed.lastPaintMs = performance.now();
        if (observed.firstFrameMs === null) observed.firstFrameMs = observed.lastPaintMs;
      },
      // A tone set on the audio: when the game asked for it, and when the audio clock started
      // it (null where the audio does not run).
      toneChanged(hz, audioState, askedMs, audioMs) {
        observed.tones.push({ hz, audioState, atMs: performance.now(), askedMs, audioMs });
      },
    },
    print: (line) => console.log(line),
    printErr: (line) => console.error(line),
    // The program stopped on a fault of its own (memory, say): the last screen stays, and
    // the panel says what happened.
    onAbort: (what) => faulted(String(what)),
  };
})();
