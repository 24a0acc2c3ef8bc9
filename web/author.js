// The authoring code in the page: loads himur-author.js the first time a quiz is made, puts
// the chosen quiz's files into its file system, builds or checks it there with the tool's own
// code and reads back the answers and the files written. A module that stopped (out of
// memory, say) is replaced by a fresh one at the next request.
const HimurAuthoring = (function () {
  const kScript = "himur-author.js";
  const kWork = "/work";
  const kBuilt = "/built"; // where a source is built, in a folder of the quiz's name
  let script = null; // a promise of the loaded script
  let instance = null; // a promise of the module
  let prepared = null; // the quiz whose files (and build) the module's file system holds

  function loadScript() {
    if (!script) {
      script = new Promise((resolve, reject) => {
        const element = document.createElement("script");
        element.src = kScript;
        element.onload = resolve;
        element.onerror = () => {
          script = null;
          reject(new Error(kScript + " could not be loaded"));
        };
        document.head.appendChild(element);
      });
    }
    return script;
  }

  // The module, with `stopped` set to what ended it when it aborts.
  function module() {
    if (!instance) {
      const state = { stopped: null };
      instance = loadScript().then(() => HimurAuthor({
        print: (line) => console.log(line),
        printErr: (line) => console.error(line),
        onAbort: (what) => { state.stopped = String(what); },
      })).then((m) => Object.assign(m, { state }));
      instance.catch(() => { instance = null; });
    }
    return instance;
  }

  // Runs the request `name` on the module with the strings `args`, the first the language of
  // its messages ("he", "en"); its answer as an object.
  function call(m, name, ...args) {
    const at = m.ccall("himur_author_" + name, "number", args.map(() => "string"), args);
    const answer = JSON.parse(m.UTF8ToString(at));
    m._free(at);
    return answer;
  }

  // Runs `work(m)` on the module; a module that stops is dropped with what stopped it.
  async function withModule(work) {
    const m = await module();
    try {
      return work(m);
    } catch (error) {
      instance = null;
      prepared = null;
      const stopped = new Error(m.state.stopped || String(error));
      stopped.stopped = true;
      throw stopped;
    }
  }

  // The .dat folder of a quiz: its own for a pack, the build's for a source.
  function datFolder(quiz) {
    return quiz.kind === "dat" ? quiz.name : kBuilt + "/" + quiz.stem;
  }

  // The quiz's files in the work folder, built or checked: the answer, and the pack's files
  // ({path, bytes}) when it has no error.
  function prepare(m, quiz, language) {
    m.FS.chdir("/");
    FileTree.remove(m.FS, kWork);
    FileTree.remove(m.FS, kBuilt);
    FileTree.makeFolders(m.FS, kWork);
    m.FS.chdir(kWork);
    FileTree.write(m.FS, kWork, quiz.files);
    const answer = quiz.kind === "dat" ? call(m, "check", language, quiz.name)
      : call(m, "build", language, quiz.name, datFolder(quiz));
    prepared = answer.status === 0 ? quiz : null;
    const files = answer.status !== 0 ? [] : answer.files.map((name) => ({
      path: name, bytes: m.FS.readFile(datFolder(quiz) + "/" + name),
    }));
    return { answer, files };
  }

  // The module's file system holds the quiz, built and checked without error.
  function ready(m, quiz, language) {
    if (prepared !== quiz && prepare(m, quiz, language).answer.status !== 0) {
      throw new Error("the quiz no longer builds");
    }
    m.FS.chdir(kWork);
  }

  // A file the request wrote, read and removed.
  function takeFile(m, path) {
    const bytes = m.FS.readFile(path);
    m.FS.unlink(path);
    return bytes;
  }

  return {
    // Builds a source, or checks a pack, with the tool's code; its messages in `language`.
    // `quiz`: {kind: "spreadsheet", "sources" or "dat", name: as messages name it, stem: a
    // name for what is made of it, files: [{path, bytes}] with paths beneath the work folder}.
    check: (quiz, language) => withModule((m) => prepare(m, quiz, language)),

    // Every screen of the quiz: the answer, with a picture's PNG bytes by its name.
    preview: (quiz, language) => withModule((m) => {
      ready(m, quiz, language);
      const out = "/preview";
      FileTree.remove(m.FS, out);
      const answer = call(m, "preview", language, quiz.name, datFolder(quiz), out);
      const pictures = new Map();
      for (const screen of answer.screens || []) {
        pictures.set(screen.name, takeFile(m, out + "/" + screen.name + ".png"));
      }
      return { answer, pictures };
    }),

    // The pack's .dat files as a zip under a folder of the quiz's name.
    zip: (quiz, language) => withModule((m) => {
      ready(m, quiz, language);
      const file = "/" + quiz.stem + ".zip";
      const answer = call(m, "zip", language, datFolder(quiz), file);
      return { answer, bytes: answer.status === 0 ? takeFile(m, file) : null };
    }),

    // The pack as a spreadsheet of the kind `extension` names (".xlsx", ".ods", ...).
    exportAs: (quiz, extension, language) => withModule((m) => {
      ready(m, quiz, language);
      const file = "/" + quiz.stem + extension;
      const answer = call(m, "export", language, datFolder(quiz), file);
      return { answer, bytes: answer.status === 0 ? takeFile(m, file) : null };
    }),

    // The settings chosen in the page (a settings.txt's text) written over the quiz's own
    // settings.dat: the answer, and the new file's bytes when it has no error.
    settings: (quiz, text, language) => withModule((m) => {
      ready(m, quiz, language);
      const chosen = "/chosen-settings.txt";
      m.FS.writeFile(chosen, new TextEncoder().encode(text));
      const answer = call(m, "settings", language, chosen, datFolder(quiz));
      m.FS.unlink(chosen);
      const bytes = answer.status === 0 ? m.FS.readFile(datFolder(quiz) + "/settings.dat") : null;
      return { answer, bytes };
    }),

    // A game's turns (GameResults.turnLines) as the results spreadsheet, in `language`.
    results: (turnLines, language) => withModule((m) => {
      const turns = "/turns.txt";
      const file = "/results.xlsx";
      m.FS.writeFile(turns, turnLines);
      const answer = call(m, "results", language, turns, file);
      m.FS.unlink(turns);
      return { answer, bytes: answer.status === 0 ? takeFile(m, file) : null };
    }),

    // The empty quiz spreadsheet of the kind `extension` names.
    template: (extension, language) => withModule((m) => {
      const file = "/quiz" + extension;
      const answer = call(m, "template", language, file);
      return { answer, bytes: answer.status === 0 ? takeFile(m, file) : null };
    }),
  };
})();
