// What a teacher chose, as the authoring code is to read it: one spreadsheet file, a source
// folder (subjects/*.txt, remarks/*.txt) or a pack of .dat files, each from files, a folder or
// a zip, with the paths beneath the quiz's own folder kept as they are.
const QuizFiles = (function () {
  const kSourceFolders = ["subjects", "remarks"];
  const kSubjectIndex = "subject.dat";
  // The quiz's settings, beside subjects/ and remarks/ at the top of a source folder.
  const kSettingsSource = "settings.txt";

  const parts = (path) => path.split("/").filter((p) => p !== "");
  // A name that stays beneath its folder: no "." or ".." part, which would lead elsewhere in
  // the program's file system (a zip may hold any name).
  const staysBeneath = (path) => !parts(path).some((part) => part === "." || part === "..");
  const extension = (name) => (/\.[^./]*$/.exec(name) || [""])[0].toLowerCase();
  const stemOf = (name) => name.replace(/\.[^./]*$/, "");
  // Folders a system adds to a zip of its own (macOS's resource forks).
  const isArtefact = (path) => parts(path)[0] === "__MACOSX";
  // An entry a quiz may be read from: a .dat file, a file in a subjects/ or remarks/ folder,
  // or a settings.txt; no other entry of a zip is inflated.
  const mayHoldQuiz = (path) => !isArtefact(path) && staysBeneath(path) &&
    (extension(path) === ".dat" || parts(path).slice(-1)[0] === kSettingsSource ||
      parts(path).slice(0, -1).some((part) => kSourceFolders.includes(part)));

  // The folder (as its parts) under which `entries` hold a quiz of `kind`: the shallowest one
  // with subject.dat in it for a pack, with subjects/ or remarks/ for sources.
  function rootOf(entries, kind) {
    let best = null;
    for (const entry of entries) {
      const p = parts(entry.path);
      let root = null;
      if (kind === "dat" && p[p.length - 1] === kSubjectIndex) root = p.slice(0, -1);
      if (kind === "sources") {
        const at = p.findIndex((part, i) => i < p.length - 1 && kSourceFolders.includes(part));
        if (at >= 0) root = p.slice(0, at);
      }
      if (root && (best === null || root.length < best.length)) best = root;
    }
    return best;
  }

  // The entries beneath `root` that the quiz is read from, their paths relative to it: a
  // pack's .dat files, the files of a source folder's subjects/ and remarks/ and its
  // settings.txt.
  function beneath(entries, root, kind) {
    const chosen = [];
    for (const entry of entries) {
      const p = parts(entry.path).slice(root.length);
      if (p.length === 0 || root.some((part, i) => parts(entry.path)[i] !== part)) continue;
      const read = kind === "dat" ? extension(p[p.length - 1]) === ".dat"
        : (p.length > 1 && kSourceFolders.includes(p[0])) ||
          (p.length === 1 && p[0] === kSettingsSource);
      if (read) chosen.push({ path: p.join("/"), read: entry.read });
    }
    return chosen;
  }

  // A quiz from entries ({path, read()}) of a folder or a zip called `container`: a pack or a
  // source folder, whichever lies shallower (a pack when both lie as deep); null when it holds
  // neither.
  async function fromEntries(entries, container) {
    entries = entries.filter((entry) => !isArtefact(entry.path) && staysBeneath(entry.path));
    const found = ["dat", "sources"].map((kind) => ({ kind, root: rootOf(entries, kind) }))
      .filter((f) => f.root !== null).sort((a, b) => a.root.length - b.root.length);
    if (found.length === 0) return null;
    const { kind, root } = found[0];
    const name = root.length > 0 ? root[root.length - 1] : stemOf(container);
    const files = [];
    for (const entry of beneath(entries, root, kind)) {
      files.push({ path: name + "/" + entry.path, bytes: await entry.read() });
    }
    return { kind, name, stem: name, files };
  }

  // A chosen file's bytes, no more than one past `most`: the tool refuses a larger file by its
  // size with its own message, and the page never holds more of it than that.
  const fileBytes = (file, most = kPackLimits.fileBytes) => async () =>
    new Uint8Array(await file.slice(0, most + 1).arrayBuffer());

  // The quiz in the files chosen with the files dialog: one spreadsheet (or any one file,
  // which the tool then names), one zip, or .dat files; null for any other mixture. A zip is
  // read only within the page's bounds, and of it only the entries a quiz may be read from.
  async function fromFiles(fileList) {
    const files = Array.from(fileList);
    if (files.length === 1 && extension(files[0].name) === ".zip") {
      checkChosenZipSize(files[0].name, files[0].size);
      const bytes = new Uint8Array(await files[0].arrayBuffer());
      const entries = (await unzipFiles(bytes, mayHoldQuiz)).map((entry) => ({
        path: entry.name, read: async () => entry.bytes,
      }));
      return fromEntries(entries, files[0].name);
    }
    if (files.length === 1 && extension(files[0].name) !== ".dat") {
      const name = files[0].name;
      return { kind: "spreadsheet", name, stem: stemOf(name),
        files: [{ path: name, bytes: await fileBytes(files[0], kPackLimits.zipBytes)() }] };
    }
    if (files.length > 0 && files.every((file) => extension(file.name) === ".dat")) {
      const quiz = { kind: "dat", name: "pack", stem: "pack", files: [] };
      for (const file of files) {
        quiz.files.push({ path: "pack/" + file.name, bytes: await fileBytes(file)() });
      }
      return quiz;
    }
    return null;
  }

  // The quiz in a folder chosen with the folder dialog.
  function fromFolder(fileList) {
    const files = Array.from(fileList);
    const folder = files.length > 0 ? parts(files[0].webkitRelativePath)[0] : "";
    return fromEntries(files.map((file) => ({
      path: file.webkitRelativePath, read: fileBytes(file),
    })), folder);
  }

  return { fromFiles, fromFolder, fromEntries };
})();
