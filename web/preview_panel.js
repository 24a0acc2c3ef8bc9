// The preview: every screen of the checked quiz as the game draws it, in a grid over the
// game, with the texts drawn on each, and the check's messages above them.
const PreviewPanel = (function () {
  function figure(screen, picture) {
    const element = document.createElement("figure");
    element.dataset.name = screen.name;
    const image = document.createElement("img");
    image.src = URL.createObjectURL(new Blob([picture], { type: "image/png" }));
    image.alt = screen.heading;
    image.loading = "lazy";
    const caption = document.createElement("figcaption");
    const heading = document.createElement("div");
    heading.className = "heading";
    heading.dir = document.documentElement.dir;
    heading.textContent = screen.heading;
    caption.append(heading);
    for (const text of screen.texts) {
      const line = document.createElement("div");
      line.dir = "rtl";
      const place = document.createElement("span");
      place.className = "place";
      place.dir = document.documentElement.dir;
      place.textContent = text.place;
      line.append(text.text + " ", place);
      caption.append(line);
    }
    element.append(image, caption);
    return element;
  }

  // `quizPanel` holds the quiz shown and takes the messages of a preview that fails.
  function create({ quizPanel }) {
    const panel = document.getElementById("preview-panel");
    const heading = document.getElementById("preview-heading");
    const screens = document.getElementById("preview-screens");
    const messages = document.getElementById("preview-messages");
    const opener = document.getElementById("quiz-preview");

    function close() {
      for (const image of screens.querySelectorAll("img")) URL.revokeObjectURL(image.src);
      screens.replaceChildren();
      QuizPanel.listMessages(messages, []);
      panel.hidden = true;
    }

    async function show() {
      const quiz = quizPanel.current();
      close();
      panel.hidden = false;
      PageLanguage.set(heading, "preview.drawing", { name: quiz.name });
      document.getElementById("preview-close").focus();
      // The panel is drawn before the tool's code holds the page up.
      await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
      try {
        const { answer, pictures } = await HimurAuthoring.preview(quiz.choice,
          PageLanguage.current());
        if (answer.status !== 0) {
          close();
          quizPanel.showMessages(answer.messages);
          return;
        }
        screens.replaceChildren(
          ...answer.screens.map((screen) => figure(screen, pictures.get(screen.name))));
        // The check's messages again, and the note of a pack of more screens than a preview
        // draws.
        QuizPanel.listMessages(messages, answer.messages);
        PageLanguage.set(heading, "preview.heading", { name: quiz.name,
          screens: { key: "preview.screens", args: { count: answer.screens.length } } });
      } catch (error) {
        close();
        quizPanel.showStatus("errors", "quiz.stopped", { reason: error.message });
      }
    }

    opener.addEventListener("click", show);
    document.getElementById("preview-close").addEventListener("click", () => {
      close();
      opener.focus();
    });
    return { show, close, isOpen: () => !panel.hidden };
  }

  return { create };
})();
