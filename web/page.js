// The page around the game: scales the canvas by whole factors, hands keys to the program,
// shows how the program ended with "play again", and chooses the pack the program reads.
(function () {
  const canvas = document.getElementById("screen");
  const stage = document.getElementById("stage");
  const endedPanel = document.getElementById("ended");
  const packPanel = document.getElementById("pack-panel");
  const packStatus = document.getElementById("pack-status");
  const kSampleFolder = "/sample";
  const kOwnFolder = "/own";
  const kStoreKey = "himur.pack";
  const kWidth = 640;
  const kHeight = 480;

  // What the tests and the figures read: the first frame's time, the tones, the ends.
  const observed = (window.himurObserved = {
    firstFrameMs: null, lastPaintMs: null, tones: [], ends: [],
  });
  let ownPack = loadRememberedPack(); // {name, files: [{name, bytes}]}, or null for the sample

  // --- Screen -------------------------------------------------------------------------------
  function fit() {
    const factor = Math.max(
      1, Math.floor(Math.min(stage.clientWidth / kWidth, stage.clientHeight / kHeight)));
    canvas.style.width = kWidth * factor + "px";
    canvas.style.height = kHeight * factor + "px";
  }
  window.addEventListener("resize", fit);
  new ResizeObserver(fit).observe(stage);
  fit();

  // Safari before 16.4 knows only the prefixed calls.
  function toggleFullScreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else if (document.webkitFullscreenElement) document.webkitExitFullscreen();
    else if (stage.requestFullscreen) stage.requestFullscreen().catch(() => {});
    else if (stage.webkitRequestFullscreen) stage.webkitRequestFullscreen();
  }

  // --- Keys ---------------------------------------------------------------------------------
  window.addEventListener("keydown", (event) => {
    const usage = HID_USAGES[event.code];
    if (usage === undefined || !window.himurWeb) return;
    if (himurWeb.key(event, usage)) event.preventDefault();
  });

  // --- The program's end and a fresh start ---------------------------------------------------
  const kEndWords = {
    0: "The players chose not to play another game.",
    1: "The game could not open its screen.",
    255: "The game was stopped with Ctrl+Break.",
  };

  function text(bytes) {
    return new TextDecoder("latin1").decode(bytes).replace(/\r\n?/g, "\n").trimEnd();
  }

  function ended(status, out, err) {
    const report = [text(out), text(err)].filter((t) => t !== "");
    observed.ends.push({ status, out: text(out), err: text(err) });
    document.getElementById("ended-words").textContent =
      kEndWords[status] ||
      "The game stopped: it could not read its content (exit status " + status + ").";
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
      const bytes = new Uint8Array(await file.arrayBuffer());
      if (/\.zip$/i.test(file.name)) {
        for (const entry of await unzipFiles(bytes)) {
          if (!isPackFile(entry.name)) continue;
          files.push({ name: baseName(entry.name), bytes: entry.bytes });
        }
      } else if (isPackFile(file.name)) {
        files.push({ name: baseName(file.name), bytes });
      }
    }
    return files;
  }

  async function choosePack(fileList, name) {
    try {
      const files = await readChosenFiles(fileList);
      if (files.length === 0) {
        showPackStatus("No .dat files were found in " + name + ".");
        return;
      }
      ownPack = { name, files };
      if (document.getElementById("remember").checked) rememberPack();
      showPackStatus("Playing " + name + " (" + files.length + " files).");
      restart();
    } catch (error) {
      showPackStatus("The pack could not be read: " + error.message + ".");
    }
  }

  function showPackStatus(message) {
    packStatus.textContent = message;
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
      showPackStatus("The browser could not keep the pack: " + error.message + ".");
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
    const name = first ? first.webkitRelativePath.split("/")[0] : "the folder";
    // Only the folder's own files, not those of folders inside it.
    const own = Array.from(folderInput.files).filter(
      (f) => !f.webkitRelativePath.slice(name.length + 1).includes("/"));
    choosePack(own, name);
    folderInput.value = "";
  });
  filesInput.addEventListener("change", () => {
    const files = Array.from(filesInput.files);
    choosePack(files, files.length === 1 ? files[0].name : files.length + " files");
    filesInput.value = "";
  });
  document.getElementById("forget").addEventListener("click", () => {
    localStorage.removeItem(kStoreKey);
    showPackStatus("The browser no longer keeps a pack.");
  });
  document.getElementById("sample").addEventListener("click", () => {
    ownPack = null;
    showPackStatus("Playing the sample pack.");
    restart();
  });
  document.getElementById("own-pack").addEventListener("click", () => {
    packPanel.hidden = !packPanel.hidden;
  });
  document.getElementById("full-screen").addEventListener("click", toggleFullScreen);
  // A clicked button or box gives the keyboard back to the game.
  for (const control of document.querySelectorAll("#bar button, #pack-panel button, #remember")) {
    const event = control.type === "checkbox" ? "change" : "click";
    control.addEventListener(event, () => control.blur());
  }
  if (ownPack) showPackStatus("Playing the remembered pack " + ownPack.name + ".");

  window.Module = {
    canvas,
    page: {
      canvas,
      enterPackFolder,
      ended,
      toggleFullScreen,
      started() {
        document.body.dataset.state = "running";
      },
      painted() {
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
