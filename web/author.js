// The authoring code in the page, run in a worker of its own so that the page and the game
// answer while a quiz is checked: the worker's script (himur-author-worker.js, the tool's
// code with its side of the requests, as one string) is loaded the first time a quiz is made
// and started from a Blob, which a page opened from file:// may do. Each request posts the
// quiz's files and takes the answer; a request may be cancelled, and one that takes more than
// kMostSeconds is ended; either ends the worker, and the next request starts a fresh one.
const HimurAuthoring = (function () {
  const kScript = "himur-author-worker.js";
  const kMostSeconds = 30;
  let script = null; // a promise of the loaded script
  let worker = null;
  const pending = new Map(); // id: {resolve, reject, timer}
  let nextId = 1;
  let nextQuiz = 1;
  const quizIds = new WeakMap(); // a quiz chosen: its id, by which the worker knows it again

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

  // Ends the worker and every request waiting on it with `error`.
  function stop(error) {
    if (worker) worker.terminate();
    worker = null;
    for (const { reject, timer } of pending.values()) {
      clearTimeout(timer);
      reject(error);
    }
    pending.clear();
  }

  function answered({ data }) {
    const waiting = pending.get(data.id);
    if (!waiting) return;
    pending.delete(data.id);
    clearTimeout(waiting.timer);
    if (data.error === undefined) return waiting.resolve(data.result);
    const error = new Error(data.error);
    error.stopped = true;
    waiting.reject(error);
  }

  async function started() {
    await loadScript();
    if (!worker) {
      const url = URL.createObjectURL(new Blob([HIMUR_AUTHOR_WORKER],
        { type: "text/javascript" }));
      worker = new Worker(url);
      URL.revokeObjectURL(url);
      worker.onmessage = answered;
      worker.onerror = (event) => {
        event.preventDefault();
        const error = new Error(event.message || "the worker stopped");
        error.stopped = true;
        stop(error);
      };
    }
    return worker;
  }

  // The quiz as the worker takes it: its fields, and the id it is known by.
  function posted(quiz) {
    if (!quizIds.has(quiz)) quizIds.set(quiz, nextQuiz++);
    return { ...quiz, id: quizIds.get(quiz) };
  }

  // Posts the request `request` with `fields`; its answer, or an error: `stopped` when the
  // tool's code stopped, `timedOut` after kMostSeconds, `cancelled` when cancelled.
  async function ask(request, fields) {
    const to = await started();
    return new Promise((resolve, reject) => {
      const id = nextId++;
      const timer = setTimeout(() => {
        const error = new Error("more than " + kMostSeconds + " s");
        error.timedOut = true;
        error.seconds = kMostSeconds;
        stop(error);
      }, kMostSeconds * 1000);
      pending.set(id, { resolve, reject, timer });
      to.postMessage({ id, request, ...fields });
    });
  }

  return {
    // Builds a source, or checks a pack, with the tool's code; its messages in `language`.
    // `quiz`: {kind: "spreadsheet", "sources" or "dat", name: as messages name it, stem: a
    // name for what is made of it, files: [{path, bytes}] with paths beneath the work folder}.
    // The answer, and the pack's files ({path, bytes}) when it has no error.
    check: (quiz, language) => ask("check", { quiz: posted(quiz), language }),

    // Every screen of the quiz: the answer, with a picture's PNG bytes by its name.
    preview: (quiz, language) => ask("preview", { quiz: posted(quiz), language }),

    // The pack's .dat files as a zip under a folder of the quiz's name.
    zip: (quiz, language) => ask("zip", { quiz: posted(quiz), language }),

    // The pack as a spreadsheet of the kind `extension` names (".xlsx", ".ods", ...).
    exportAs: (quiz, extension, language) =>
      ask("exportAs", { quiz: posted(quiz), extension, language }),

    // The empty quiz spreadsheet of the kind `extension` names.
    template: (extension, language) => ask("template", { extension, language }),

    // The entries of the zip `name` (its bytes) that a quiz may be read from: the answer, and
    // the entries as {path, bytes}.
    unzip: (name, bytes, language) => ask("unzip", { name, bytes, language }),

    // The limits the tool keeps: {archiveBytes, fileBytes}.
    limits: () => ask("limits", {}),

    // Ends the request under way, if any, with an error whose `cancelled` is set.
    cancel() {
      if (pending.size === 0) return;
      const error = new Error("cancelled");
      error.cancelled = true;
      stop(error);
    },

    busy: () => pending.size > 0,
  };
})();
