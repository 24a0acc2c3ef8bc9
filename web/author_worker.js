// The authoring code's side of the page's worker: written after himur-author.js and
// file_tree.js into the one script the worker runs. The module is made at the first request;
// each request puts the quiz's files into its file system, runs the tool's own code there and
// posts back the answer with the files it wrote. A module that stopped (out of memory, say) is
// replaced by a fresh one at the next request.
const kWork = "/work";
const kBuilt = "/built"; // where a source is built, in a folder of the quiz's name
const kUnzipped = "/unzipped";
let instance = null; // a promise of the module
let prepared = null; // the id of the quiz whose files (and build) the file system holds

// The module, with `stopped` set to what ended it when it aborts.
function authorModule() {
  if (!instance) {
    const state = { stopped: null };
    instance = HimurAuthor({
      print: (line) => console.log(line),
      printErr: (line) => console.error(line),
      onAbort: (what) => { state.stopped = String(what); },
    }).then((m) => Object.assign(m, { state }));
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
  prepared = answer.status === 0 ? quiz.id : null;
  const files = answer.status !== 0 ? [] : answer.files.map((name) => ({
    path: name, bytes: m.FS.readFile(datFolder(quiz) + "/" + name),
  }));
  return { answer, files };
}

// The module's file system holds the quiz, built and checked without error.
function ready(m, quiz, language) {
  if (prepared !== quiz.id && prepare(m, quiz, language).answer.status !== 0) {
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

// The file a request writes at `file`, with its answer.
function made(m, answer, file) {
  return { answer, bytes: answer.status === 0 ? takeFile(m, file) : null };
}

// The requests, by name: each takes the module and the message's fields.
const kRequests = {
  check: (m, { quiz, language }) => prepare(m, quiz, language),

  // Every screen of the quiz: the answer, with a picture's PNG bytes by its name.
  preview: (m, { quiz, language }) => {
    ready(m, quiz, language);
    const out = "/preview";
    FileTree.remove(m.FS, out);
    const answer = call(m, "preview", language, quiz.name, datFolder(quiz), out);
    const pictures = new Map();
    for (const screen of answer.screens || []) {
      pictures.set(screen.name, takeFile(m, out + "/" + screen.name + ".png"));
    }
    return { answer, pictures };
  },

  zip: (m, { quiz, language }) => {
    ready(m, quiz, language);
    const file = "/" + quiz.stem + ".zip";
    return made(m, call(m, "zip", language, datFolder(quiz), file), file);
  },

  exportAs: (m, { quiz, extension, language }) => {
    ready(m, quiz, language);
    const file = "/" + quiz.stem + extension;
    return made(m, call(m, "export", language, datFolder(quiz), file), file);
  },

  template: (m, { extension, language }) => {
    const file = "/quiz" + extension;
    return made(m, call(m, "template", language, file), file);
  },

  // The entries of a chosen zip a quiz may be read from, each {path, bytes}.
  unzip: (m, { name, bytes, language }) => {
    m.FS.chdir("/");
    FileTree.remove(m.FS, kUnzipped);
    const zip = "/chosen.zip";
    m.FS.writeFile(zip, bytes);
    const answer = call(m, "unzip", language, zip, name, kUnzipped);
    m.FS.unlink(zip);
    const files = answer.files.map((path) => ({
      path, bytes: m.FS.readFile(kUnzipped + "/" + path),
    }));
    FileTree.remove(m.FS, kUnzipped);
    return { answer, files };
  },

  limits: (m) => {
    const at = m.ccall("himur_author_limits", "number", [], []);
    const limits = JSON.parse(m.UTF8ToString(at));
    m._free(at);
    return limits;
  },
};

// A request {id, request, ...fields} answered as {id, result}, or as {id, error} with what
// stopped the module, which is then dropped.
self.onmessage = async (event) => {
  const { id, request } = event.data;
  let m = null;
  try {
    m = await authorModule();
    postMessage({ id, result: kRequests[request](m, event.data) });
  } catch (error) {
    instance = null;
    prepared = null;
    postMessage({ id, error: (m && m.state.stopped) || String((error && error.message) || error) });
  }
};
