// What the class knew: the turns of the game now played, kept in the page alone, and at the
// game's end (also by Esc, once a turn was played) a download of them as a spreadsheet in
// the teacher's language, written by the authoring code. Nothing is kept after the download,
// and the next game starts afresh; nothing of a game leaves the browser.
const GameResults = (function () {
  const kLineEnd = [13, 10];

  // The turns as the authoring code reads them: nine lines a turn, texts in the game's bytes.
  function turnLines(turns) {
    const bytes = [];
    const line = (item) => {
      const part = typeof item === "number" ? new TextEncoder().encode(String(item)) : item;
      bytes.push(...part, ...kLineEnd);
    };
    for (const t of turns) {
      [t.turn, t.player, t.subject, t.odds, t.stake, t.question, t.answer, t.outcome, t.balance]
        .forEach(line);
    }
    return new Uint8Array(bytes);
  }

  // `button` offers the download; the language is the page's at the moment it is pressed.
  function create({ button, showStatus }) {
    let turns = [];

    function forget() {
      turns = [];
      button.hidden = true;
    }

    async function download() {
      const language = PageLanguage.current();
      try {
        const { answer, bytes } = await HimurAuthoring.results(turnLines(turns), language);
        if (answer.status !== 0 || bytes === null) throw new Error(answer.messages
          .map((m) => m.line).join("\n"));
        offerDownload(bytes, PageLanguage.text(language, "results.file"),
          "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");
        forget();
      } catch (error) {
        showStatus("results.failed", { reason: String(error.message || error) });
      }
    }

    button.addEventListener("click", download);
    forget();
    return {
      gameStarted: forget,
      turnPlayed(turn) {
        turns.push(turn);
      },
      gameEnded() {
        button.hidden = turns.length === 0;
      },
      // The program ended or starts afresh: what was not downloaded is gone.
      forget,
    };
  }

  return { create, turnLines };
})();
