// The quiz panel: a quiz chosen on the page is built or read, and checked, by the tool's own
// code before the game may start on it. A quiz with notes alone starts at once; one with
// warnings waits until the teacher plays it anyway; one with errors never starts. Its summary,
// its messages and its actions (play, preview, save for the class, downloads) stay in the
// panel for as long as it is loaded.
const QuizPanel = (function () {
  const kSpreadsheetTypes = {
    ".xlsx": "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet",
    ".ods": "application/vnd.oasis.opendocument.spreadsheet",
  };

  // An error of the page's own in the page's language; the browser's in its words.
  const reasonOf = (error) => error.text || error.message;

  // The tool's messages in `list`, in the page's language (the one they were asked in).
  const listMessages = (list, messages) => QuizMessages.list(list, messages);

  // The remarks of each feedback file, as a teacher names them.
  const kRemarkWords = { "true.dat": "summary.right", "false.dat": "summary.wrong",
    "time.dat": "summary.time" };

  // "16 questions in 4 topics; 26 remarks after a right answer, ...", from the check's counts
  // (the tool's own summary where it gave none).
  function summaryOf(answer) {
    const counts = answer.counts;
    if (!counts) return answer.summary;
    const remarks = (file) => {
      const found = counts.remarks.find((each) => each.file === file);
      return found && { key: kRemarkWords[file], args: { count: found.count } };
    };
    const [right, wrong, time] = Object.keys(kRemarkWords).map(remarks);
    const args = { questions: { key: "summary.questions", args: { count: counts.questions } },
      topics: { key: "summary.topics", args: { count: counts.topics } } };
    if (!right || !wrong || !time) return { key: "summary.questionsOnly", args };
    return { key: "summary.quiz", args: { ...args, right, wrong, time } };
  }

  // `play(pack, messages)` starts the game on a checked quiz's pack; `record` is told of
  // every choice and of the tool's answer on it.
  function create({ play, record }) {
    const status = document.getElementById("quiz-status");
    const messageList = document.getElementById("quiz-messages");
    const actions = document.getElementById("quiz-actions");
    const playButton = document.getElementById("quiz-play");
    const downloadedLine = document.getElementById("quiz-downloaded");
    // The last quiz checked without error: {choice, name, pack, messages (their count),
    // summary, settings}.
    let quiz = null;
    const settingsForm = document.getElementById("quiz-settings");
    const kSettings = ["time", "rounds", "minutes", "title", "address"];
    const settingInput = (name) => document.getElementById("setting-" + name);

    // The form shows the quiz's settings (the game's own where it has none).
    function showSettings(settings) {
      for (const name of kSettings) settingInput(name).value = settings[name] ?? "";
      settingsForm.hidden = false;
    }

    // The form as a settings.txt, or null when it holds the quiz's own settings.
    function chosenSettings() {
      const lines = kSettings.map((name) => [name, settingInput(name).value.trim()]);
      if (lines.every(([name, value]) => value === (quiz.settings[name] ?? ""))) return null;
      return lines.filter(([, value]) => value !== "")
        .map(([name, value]) => name + ": " + value + "\n").join("");
    }

    // Makes the settings of the form the quiz's: a changed choice is checked by the tool and
    // becomes the quiz's settings.dat, so that the game, the remembered pack, the class file
    // and the downloads carry it; a wrong value is listed as the tool words it. False then.
    async function applyChosen() {
      const text = chosenSettings();
      if (text === null) return true;
      let made = null;
      try {
        made = await HimurAuthoring.settings(quiz.choice, text, PageLanguage.current());
      } catch (error) {
        showStatus("errors", "quiz.stopped", { reason: error.message });
        return false;
      }
      if (made.answer.status !== 0) {
        showErrors(quiz.name, made.answer);
        return false;
      }
      const files = quiz.pack.files.filter((file) => file.name !== "settings.dat");
      files.push({ name: "settings.dat", bytes: made.bytes });
      quiz.pack = { ...quiz.pack, files };
      for (const name of kSettings) quiz.settings[name] = settingInput(name).value.trim();
      return true;
    }

    // Plays the quiz with the settings of the form; nothing starts on a wrong value.
    async function playChosen() {
      if (await applyChosen()) playQuiz();
    }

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
      downloadedLine.hidden = true;
      settingsForm.hidden = true;
      showMessages([]);
      showStatus("reading", "quiz.reading", { name });
      // The check runs beside the page, which answers meanwhile; it may be cancelled.
      cancelButton.hidden = false;
      try {
        await check(read, shown, name, notFound);
      } finally {
        cancelButton.hidden = true;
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
        if (error.timedOut) showStatus("errors", "quiz.tooLong", { name, seconds: error.seconds });
        else if (error.cancelled) showStatus("errors", "quiz.cancelled", { name });
        else if (error.stopped) showStatus("errors", "quiz.stopped", { reason: error.message });
        else showStatus("errors", "pack.unreadable", { reason: reasonOf(error) });
        return;
      }
      // The notes of unpacking a zip (its entries passed over) come before the check's own.
      const answer = { ...result.answer,
        messages: [...(choice.notes || []), ...result.answer.messages] };
      record.checks.push(answer);
      if (answer.status !== 0) {
        showErrors(name, answer);
        return;
      }
      showMessages(answer.messages);
      quiz = { choice, name, messages: answer.messages.length, pack: { name: shown,
        files: result.files.map((file) => ({ name: file.path, bytes: file.bytes })) },
      settings: { ...(answer.settings || {}) } };
      actions.hidden = false;
      showSettings(quiz.settings);
      const summary = summaryOf(answer);
      quiz.summary = summary;
      if (answer.warnings > 0) {
        // What changes what the class sees is shown first, and nothing starts unseen.
        PageLanguage.set(playButton, "quiz.playAnyway");
        showStatus("waiting", "quiz.waiting", { name, summary,
          warnings: { key: "quiz.warningCount", args: { count: answer.warnings } },
          button: { key: "quiz.playAnyway" } });
        return;
      }
      playQuiz();
    }

    function playQuiz() {
      PageLanguage.set(playButton, "quiz.play");
      showStatus("ready", "quiz.ready", { name: quiz.name, summary: quiz.summary });
      play(quiz.pack, quiz.messages);
    }

    // The quiz's summary stays; the line below the actions says what was downloaded.
    function download(bytes, file, type) {
      offerDownload(bytes, file, type);
      downloadedLine.hidden = false;
      PageLanguage.set(downloadedLine, "quiz.downloaded", { file });
    }

    // Runs an action of the tool on the quiz (or none) that gives a file to download, with the
    // settings of the form made the quiz's first.
    async function downloadMade(make, type, ofQuiz = true) {
      if (ofQuiz && !(await applyChosen())) return;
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

    const cancelButton = document.getElementById("quiz-cancel");
    cancelButton.addEventListener("click", () => HimurAuthoring.cancel());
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
    playButton.addEventListener("click", playChosen);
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
          file: "quiz" + extension }), kSpreadsheetTypes[extension], false));
    }

    return {
      current: () => quiz,
      applyChosen,
      showStatus,
      showMessages,
      showErrors,
      download,
      reasonOf,
    };
  }

  return { create, listMessages, reasonOf };
})();
