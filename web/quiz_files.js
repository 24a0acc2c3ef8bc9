// What a teacher chose, as the authoring code is to read it: one spreadsheet file, a source
// folder (subjects/*.txt, remarks/*.txt) or a pack of .dat files, each from files, a folder or
// a zip, with the paths beneath the quiz's own folder kept as they are. A zip is unpacked by
// the authoring code's own zip reader, within its limits, which the page takes from it too.
const QuizFiles = (function () {
  // The problems of a zip the authoring code names, as the page says them.
  const kZipProblems = {
    notZip: () => PageLanguage.error("zip.notZip"),
    entryTooLarge: (entry, limits) => PageLanguage.error("zip.entryTooLarge",
      { name: entry, mebibytes: mebibytes(limits.fileBytes) }),
    tooLargeInAll: (entry, limits) => PageLanguage.error("zip.unpacksTooLarge",
      { mebibytes: mebibytes(limits.archiveBytes) }),
    damagedEntry: (entry) => PageLanguage.error("zip.damagedEntry", { name: entry }),
  };
  const mebibytes = (bytes) => bytes / (1024 * 1024);
  const kSourceFolders = ["subjects", "remarks"];
  const kSubjectIndex = "subject.dat";

  const parts = (path) => path.split("/").filter((p) => p !== "");
  // A name that stays beneath its folder: no "." or ".." part, which would lead elsewhere in
  // the program's file system (a zip may hold any name).
  const staysBeneath = (path) => !parts(path).some((part) => part === "." || part === "..");
  const extension = (name) => (/\.[^./]*$/.exec(name) || [""])[0].toLowerCase();
  const stemOf = (name) => name.replace(/\.[^./]*$/, "");
  // Folders a system adds to a zip of its own (macOS's resource forks).
  const isArtefact = (path) => parts(path)[0] === "__MACOSX";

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
  // pack's .dat files, the files of a source folder's subjects/ and remarks/.
  function beneath(entries, root, kind) {
    const chosen = [];
    for (const entry of entries) {
      const all = parts(entry.path);
      const p = all.slice(root.length);
      if (p.length === 0 || root.some((part, i) => all[i] !== part)) continue;
      const read = kind === "dat" ? extension(p[p.length - 1]) === ".dat"
        : p.length > 1 && kSourceFolders.includes(p[0]);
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
  const fileBytes = (file, most) => async () =>
    new Uint8Array(await file.slice(0, most + 1).arrayBuffer());

  // The entries of the chosen zip `file` that a quiz may be read from, unpacked by the
  // authoring code; a zip larger than it reads is refused before it is read at all.
  async function zipEntries(file, limits) {
    if (file.size > limits.archiveBytes) {
      throw PageLanguage.error("pack.zipTooLarge",
        { name: file.name, mebibytes: mebibytes(limits.archiveBytes) });
    }
    const bytes = new Uint8Array(await file.arrayBuffer());
    const { answer, files } = await HimurAuthoring.unzip(file.name, bytes,
      PageLanguage.current());
    if (answer.problem) throw kZipProblems[answer.problem.kind](answer.problem.entry, limits);
    const entries = files.map((entry) => ({ path: entry.path, read: async () => entry.bytes }));
    return { entries, notes: answer.messages };
  }

  // The quiz in the files chosen with the files dialog: one spreadsheet (or any one file,
  // which the tool then names), one zip, or .dat files; null for any other mixture. Of a zip
  // only the entries a quiz may be read from are unpacked.
  async function fromFiles(fileList) {
    const files = Array.from(fileList);
    const limits = await HimurAuthoring.limits();
    if (files.length === 1 && extension(files[0].name) === ".zip") {
      const { entries, notes } = await zipEntries(files[0], limits);
      const quiz = await fromEntries(entries, files[0].name);
      return quiz && { ...quiz, notes };
    }
    if (files.length === 1 && extension(files[0].name) !== ".dat") {
      const name = files[0].name;
      // A CSV file's dates are judged by the year it was last changed in, as on the command line.
      return { kind: "spreadsheet", name, stem: stemOf(name),
        files: [{ path: name, bytes: await fileBytes(files[0], limits.archiveBytes)(),
          modified: files[0].lastModified }] };
    }
    if (files.length > 0 && files.every((file) => extension(file.name) === ".dat")) {
      const quiz = { kind: "dat", name: "pack", stem: "pack", files: [] };
      for (const file of files) {
        quiz.files.push({ path: "pack/" + file.name,
          bytes: await fileBytes(file, limits.fileBytes)() });
      }
      return quiz;
    }
    return null;
  }

  // The quiz in a folder chosen with the folder dialog; a file deeper than a quiz lies is
  // passed over, as in a zip.
  async function fromFolder(fileList) {
    const limits = await HimurAuthoring.limits();
    const files = Array.from(fileList)
      .filter((file) => parts(file.webkitRelativePath).length <= limits.entryParts);
    const folder = files.length > 0 ? parts(files[0].webkitRelativePath)[0] : "";
    return fromEntries(files.map((file) => ({
      path: file.webkitRelativePath, read: fileBytes(file, limits.fileBytes),
    })), folder);
  }

  return { fromFiles, fromFolder, fromEntries };
})();
