// The page around the game: puts its parts together (the screen's fit, the keys, the bar, the
// program's end, the quiz panel and the preview), chooses the pack the program reads and the
// language of the page, and asks before a running game is left.
(function () {
  const kSampleFolder = "/sample";
  const kOwnFolder = "/own";
  const canvas = document.getElementById("screen");
  const packPanel = document.getElementById("pack-panel");
  const packStatus = document.getElementById("pack-status");
  const screenText = document.getElementById("screen-text");

  // What the tests and the figures read, written by the page and never read by it: the first
  // frame's time, the tones, the ends, the texts offered to screen readers, the last drawing
  // of the program, the screen's scale, the quizzes chosen and the answers of their checks.
  const observed = (window.himurObserved = {
    firstFrameMs: null, lastPaintMs: null, lastDrawn: null, tones: [], ends: [], fit: null,
    textsShown: [],
    choices: 0, checks: [],
    // The pack the game was last given, as text (a function, so that copies of the rest
    // leave it out).
    playedPack: () => (ownPack ? PackText.stored(ownPack) : null),
  });

  // A page saved for a class plays the quiz it holds, and no other.
  const classPack = window.HIMUR_CLASS_PACK ? PackText.of(window.HIMUR_CLASS_PACK) : null;
  let ownPack = classPack || rememberedPack(); // {name, files: [{name, bytes}]}, or null
  // for the sample
  let keysGiven = 0; // keys and taps handed to the program since its current game started

  function rememberedPack() {
    const stored = PageStore.keptPack();
    try {
      return stored ? PackText.of(stored) : null;
    } catch (error) {
      return null; // kept by another version of the page, or damaged
    }
  }

  const showPackStatus = (key, args) => PageLanguage.set(packStatus, key, args);

  // --- The parts ------------------------------------------------------------------------------
  let touchKeys = null;
  const screen = PageScreen.create({ canvas, record: observed,
    keysShown: () => touchKeys !== null && touchKeys.shown(),
    arrangeKeys: (stage, gameScale) => touchKeys.arrange(stage, gameScale) });
  const end = ProgramEnd.create({ canvas, record: observed.ends });
  const quizPanel = QuizPanel.create({ play: playPack, record: observed });
  const preview = PreviewPanel.create({ quizPanel });
  const results = GameResults.create({ button: document.getElementById("results"),
    showStatus: (key, args) => showPackStatus(key, args) });

  // A key or a tap for the game; counted while the program runs.
  function giveKey(give) {
    if (!window.himurWeb) return false;
    if (himurWeb.running()) ++keysGiven;
    return give();
  }

  PageKeys.listen({
    canvas,
    toGame(event) {
      const usage = HID_USAGES[event.code];
      if (usage !== undefined && giveKey(() => himurWeb.key(event, usage))) {
        event.preventDefault();
      }
    },
    backToGame() {
      if (preview.isOpen()) {
        preview.close();
      } else {
        packPanel.hidden = true;
        canvas.focus();
      }
    },
  });
  touchKeys = TouchKeys.create(document.getElementById("keys"),
    (usage) => giveKey(() => himurWeb.tap(usage)), screen.fit);
  // A touch starts sound only once it ends: the end of a touch is the user's gesture.
  document.getElementById("keys").addEventListener("pointerup",
    () => window.himurWeb && himurWeb.startAudio());

  // While a game runs, the browser asks before the page is closed, reloaded or left.
  window.addEventListener("beforeunload", (event) => {
    if (document.body.dataset.state !== "running" || keysGiven === 0) return;
    event.preventDefault();
    event.returnValue = "";
  });

  // --- Language -------------------------------------------------------------------------------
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
    screen.fit(); // the bar and the keys may have changed size
  });
  // Until a language is chosen, the page follows the browser's.
  window.addEventListener("languagechange", () => {
    showLanguage(PageLanguage.current());
    screen.fit();
  });

  // --- Packs ----------------------------------------------------------------------------------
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

  function rememberPack() {
    const error = PageStore.keepPack(PackText.stored(ownPack));
    if (error) showPackStatus("pack.notKept", { reason: QuizPanel.reasonOf(error) });
  }

  // The pack starts afresh in the game; the panel gets out of the way, and the bar says how
  // many messages its check left there and names the button that shows them again.
  function playPack(pack, messages) {
    ownPack = pack;
    if (document.getElementById("remember").checked) rememberPack();
    const name = pack.name ?? { key: "pack.files", args: { count: pack.files.length } };
    if (messages > 0) {
      showPackStatus("pack.playingWithMessages", { name,
        messages: { key: "pack.messages", args: { count: messages } },
        button: { key: "bar.ownPack" } });
    } else {
      showPackStatus("pack.playing", { name });
    }
    packPanel.hidden = true;
    end.restart();
  }

  document.getElementById("forget").addEventListener("click", () => {
    const error = PageStore.forgetPack();
    if (error) showPackStatus("pack.notForgotten", { reason: QuizPanel.reasonOf(error) });
    else showPackStatus("pack.forgotten");
  });
  document.getElementById("sample").addEventListener("click", () => {
    ownPack = null;
    showPackStatus("pack.playingSample");
    packPanel.hidden = true;
    end.restart();
  });
  document.getElementById("quiz-save").addEventListener("click",
    () => ClassPage.save(quizPanel));

  // --- The bar --------------------------------------------------------------------------------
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
    PageStore.keepChoice("muted", muted ? "yes" : "no");
    showMuted(muted);
  });
  keysButton.addEventListener("click", () => {
    const shown = !touchKeys.shown();
    PageStore.keepChoice("keys", shown ? "shown" : "hidden");
    showKeys(shown);
  });
  // From the keyboard the panel takes the focus, so that Tab goes on among its controls.
  document.getElementById("own-pack").addEventListener("click", (event) => {
    packPanel.hidden = !packPanel.hidden;
    if (!packPanel.hidden && event.detail === 0) document.getElementById("choose-files").focus();
  });
  // Controls that act at once give the keyboard back to the game; the others only when
  // clicked, so that from the keyboard Tab goes on among them.
  const kGiveBack = new Set(["full-screen", "mute", "show-keys", "sample", "language",
    "quiz-play", "results"]);
  for (const control of document.querySelectorAll("#bar button, #pack-panel button, #remember")) {
    control.addEventListener("click", (event) => {
      if (kGiveBack.has(control.id)) canvas.focus();
      else if (event.detail !== 0) control.blur();
    });
  }

  // --- The page as it opens -------------------------------------------------------------------
  // What the bar says of the pack the page opens with.
  function showOpeningPack() {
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
  }

  showLanguage(PageLanguage.current());
  showOpeningPack();
  showMuted(PageStore.choice("muted") === "yes");
  showKeys(PageStore.choice("keys") === "shown");
  screen.watch();

  window.Module = {
    canvas,
    page: {
      canvas,
      enterPackFolder,
      ended: end.ended,
      gameStarted: results.gameStarted,
      turnPlayed: results.turnPlayed,
      gameEnded: results.gameEnded,
      toggleFullScreen: screen.toggleFullScreen,
      started() {
        document.body.dataset.state = "running";
        showMuted(muteButton.getAttribute("aria-pressed") === "true");
      },
      screenOpened() {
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
        screen.paint();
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
    onAbort: (what) => end.faulted(String(what)),
  };
})();
