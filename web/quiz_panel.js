// The quiz panel: a quiz chosen on the page is built or read, and checked, by the tool's own
// code before the game may start on it; its messages are listed as the tool words them, and
// its actions (play, preview, save for the class, downloads) act on the last quiz checked.
const QuizPanel = (function () {
  const kSpreadsheetTypes = {
    ".xlsx": "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet",
    ".ods": "application/vnd.oasis.opendocument.spreadsheet",
  };

  // An error of the page's own in the page's language; the browser's in its words.
  const reasonOf = (error) => error.text || error.message;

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

  // `play(pack, messages)` starts the game on a checked quiz's pack; `record` is told of
  // every choice and of the tool's answer on it.
  function create({ play, record }) {
    const status = document.getElementById("quiz-status");
    const messageList = document.getElementById("quiz-messages");
    const actions = document.getElementById("quiz-actions");
    let quiz = null; // the last quiz checked without error: {choice, name, pack, messages}

    function showStatus(state, key, args) {
      status.hidden = false;
      status.dataset.state = state;
      PageLanguage.set(status, key, args);
    }

    const showMessages = (messages) => listMessages(messageList, messages);

    function showErrors(name, answer) {
      showMessages(answer.messages);
      showStatus("errors", "quiz.errors", { name,
        errors: { key: "quiz.errorCount", args: { count: answer.errors } } });
    }

    // Reads the choice with `read` (a promise of the quiz, null when it holds none) and checks
    // it; `shown` names it on the page (null for `count` .dat files).
    async function choose(read, shown, count, notFound) {
      const name = shown === null ? { key: "pack.files", args: { count } } : shown;
      actions.hidden = true;
      showMessages([]);
      showStatus("reading", "quiz.reading", { name });
      try {
        await check(read, shown, name, notFound);
      } finally {
        ++record.choices;
      }
    }

    async function check(read, shown, name, notFound) {
      let choice = null;
      let result = null;
      try {
        choice = await read();
        if (choice === null) {
          showStatus("errors", notFound.key, notFound.args);
          return;
        }
        result = await HimurAuthoring.check(choice, PageLanguage.current());
      } catch (error) {
        if (error.stopped) showStatus("errors", "quiz.stopped", { reason: error.message });
        else showStatus("errors", "pack.unreadable", { reason: reasonOf(error) });
        return;
      }
      const answer = result.answer;
      record.checks.push(answer);
      if (answer.status !== 0) {
        showErrors(name, answer);
        return;
      }
      showMessages(answer.messages);
      quiz = { choice, name, messages: answer.messages.length, pack: { name: shown,
        files: result.files.map((file) => ({ name: file.path, bytes: file.bytes })) } };
      actions.hidden = false;
      showStatus("ready", "quiz.ready", { name, summary: answer.summary });
      play(quiz.pack, quiz.messages);
    }

    function download(bytes, file, type) {
      offerDownload(bytes, file, type);
      showStatus("ready", "quiz.downloaded", { file });
    }

    // Runs an action of the tool on the quiz (or none) that gives a file to download.
    async function downloadMade(make, type) {
      try {
        const made = await make();
        if (made.answer.status !== 0) {
          showErrors(quiz ? quiz.name : "", made.answer);
          return;
        }
        download(made.bytes, made.file, type);
      } catch (error) {
        showStatus("errors", "quiz.stopped", { reason: error.message });
      }
    }

    const folderInput = document.getElementById("pack-folder");
    const filesInput = document.getElementById("pack-files");
    folderInput.addEventListener("change", () => {
      const files = Array.from(folderInput.files);
      const name = files.length > 0 ? files[0].webkitRelativePath.split("/")[0] : "";
      choose(() => QuizFiles.fromFolder(files), name, files.length,
        { key: "quiz.notFound", args: { name } });
      folderInput.value = "";
    });
    filesInput.addEventListener("change", () => {
      const files = Array.from(filesInput.files);
      const alone = files.length === 1 ? files[0].name : null;
      choose(() => QuizFiles.fromFiles(files), alone, files.length,
        alone && /\.zip$/i.test(alone) ? { key: "quiz.notFound", args: { name: alone } }
          : { key: "quiz.mixed" });
      filesInput.value = "";
    });
    document.getElementById("choose-folder").addEventListener("click", () => folderInput.click());
    document.getElementById("choose-files").addEventListener("click", () => filesInput.click());
    document.getElementById("quiz-play").addEventListener("click",
      () => play(quiz.pack, quiz.messages));
    document.getElementById("quiz-zip").addEventListener("click", () => downloadMade(
      async () => ({ ...(await HimurAuthoring.zip(quiz.choice, PageLanguage.current())),
        file: quiz.choice.stem + ".zip" }), "application/zip"));
    document.getElementById("quiz-export").addEventListener("click", () => downloadMade(
      async () => ({ ...(await HimurAuthoring.exportAs(quiz.choice, ".xlsx",
        PageLanguage.current())), file: quiz.choice.stem + ".xlsx" }),
      kSpreadsheetTypes[".xlsx"]));
    for (const extension of [".xlsx", ".ods"]) {
      document.getElementById("template" + extension.replace(".", "-")).addEventListener(
        "click", () => downloadMade(async () => ({
          ...(await HimurAuthoring.template(extension, PageLanguage.current())),
          file: "quiz" + extension }), kSpreadsheetTypes[extension]));
    }

    return {
      current: () => quiz,
      showStatus,
      showMessages,
      showErrors,
      download,
      reasonOf,
    };
  }

  return { create, listMessages, reasonOf };
})();
