// A page for the class: one HTML file, the page with every script written into it
// (himur-class.js, loaded only when first asked for) and the quiz's pack, which it plays alone.
const ClassPage = (function () {
  function loadClassPage() {
    return new Promise((resolve, reject) => {
      if (window.HIMUR_CLASS_PAGE) return resolve();
      const script = document.createElement("script");
      script.src = "himur-class.js";
      script.onload = resolve;
      script.onerror = () => reject(new Error("himur-class.js could not be loaded"));
      document.head.appendChild(script);
    });
  }

  // JSON that may stand inside a <script> element.
  const scriptJson = (value) => JSON.stringify(value).replace(/</g, "\\u003c");

  // The page for the quiz `quiz` of `quizPanel`, given to download.
  async function save(quizPanel) {
    if (!(await quizPanel.applyChosen())) return;
    const quiz = quizPanel.current();
    try {
      await loadClassPage();
    } catch (error) {
      quizPanel.showStatus("errors", "pack.unreadable", { reason: error.message });
      return;
    }
    // The quiz's name as the window's title and the bar show it: without the extension.
    const pack = PackText.stored({ name: quiz.choice.stem, files: quiz.pack.files });
    // How to play, as it fits a page without a quiz panel.
    const howTo = HIMUR_CLASS_HOWTO.replace("<html ", "<html data-class ");
    const html = HIMUR_CLASS_PAGE.replace(/<!--himur-class-pack[^>]*-->/, () =>
      "<script>var HIMUR_CLASS_PACK = " + scriptJson(pack) + ";\nvar HIMUR_CLASS_HOWTO = " +
      scriptJson(howTo) + ";</script>");
    quizPanel.download(html, quiz.choice.stem + ".html", "text/html");
  }

  return { save };
})();
