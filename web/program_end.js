// The program's end on the page: the words for its exit status with what it printed, or the
// fault that stopped it, and "play again", which starts it afresh (or, after a fault, from
// which it cannot go on, loads the page afresh).
const ProgramEnd = (function () {
  // The words for each exit status; any other is a content error's.
  const kEndWords = { 0: "end.declined", 1: "end.noScreen", 255: "end.break" };

  const text = (bytes) =>
    new TextDecoder("latin1").decode(bytes).replace(/\r\n?/g, "\n").trimEnd();

  // `canvas` takes the keyboard back at a restart; `record` is told of every end.
  function create({ canvas, record }) {
    const panel = document.getElementById("ended");
    const words = document.getElementById("ended-words");
    const reportBox = document.getElementById("ended-report");
    const playAgain = document.getElementById("play-again");

    function show(state) {
      panel.hidden = false;
      document.body.dataset.state = state;
      playAgain.focus();
    }

    function ended(status, out, err) {
      const report = [text(out), text(err)].filter((t) => t !== "");
      record.push({ status, out: text(out), err: text(err) });
      PageLanguage.set(words, kEndWords[status] || "end.content", { status });
      reportBox.textContent = report.join("\n");
      reportBox.hidden = report.length === 0;
      show("ended");
    }

    function faulted(what) {
      record.push({ status: null, fault: what });
      PageLanguage.set(words, "end.fault", { reason: what });
      reportBox.hidden = true;
      show("faulted");
    }

    function restart() {
      if (document.body.dataset.state === "faulted") {
        location.reload();
        return;
      }
      panel.hidden = true;
      himurWeb.requestRestart();
      canvas.focus();
    }

    playAgain.addEventListener("click", restart);
    // A trap in the program's code (an access out of its memory, say) ends it as an abort does.
    window.addEventListener("error", (event) => {
      if (event.error instanceof WebAssembly.RuntimeError) faulted(String(event.error));
    });
    window.addEventListener("unhandledrejection", (event) => {
      if (event.reason instanceof WebAssembly.RuntimeError) faulted(String(event.reason));
    });
    return { ended, faulted, restart };
  }

  return { create };
})();
