// The preview: every screen of the checked quiz as the game draws it, in a grid over the
// game, each captioned in the page's language (the topic, the question's number and level)
// with the texts drawn on it; above them how each topic's wrong answers are drawn and the
// check's messages. A screen clicked is shown at the game's size or larger, and the arrows
// page through the screens; Esc closes it.
const PreviewPanel = (function () {
  // The words of a caption, by what the screen shows.
  const kRemarkCaptions = { "true.dat": "preview.rightRemark", "false.dat": "preview.wrongRemark",
    "time.dat": "preview.timeRemark" };

  function captionOf(caption) {
    if (caption.kind === "question") {
      return { key: "preview.question", args: { topic: caption.topic, number: caption.number,
        level: caption.level } };
    }
    if (caption.kind === "offer") return { key: "preview.offer", args: { number: caption.number } };
    if (caption.kind === "remark" && kRemarkCaptions[caption.file]) {
      return { key: kRemarkCaptions[caption.file], args: { number: caption.number } };
    }
    return null;
  }

  function figure(screen, picture) {
    const element = document.createElement("figure");
    element.dataset.name = screen.name;
    const enlarge = document.createElement("button");
    enlarge.type = "button";
    enlarge.className = "enlarge";
    const image = document.createElement("img");
    image.src = URL.createObjectURL(new Blob([picture], { type: "image/png" }));
    image.loading = "lazy";
    enlarge.append(image);
    const caption = document.createElement("figcaption");
    const heading = document.createElement("div");
    heading.className = "heading";
    heading.dir = document.documentElement.dir;
    const words = captionOf(screen.caption || {});
    if (words) PageLanguage.set(heading, words.key, words.args);
    else heading.textContent = screen.heading;
    image.alt = heading.textContent;
    enlarge.setAttribute("data-text-aria-label", "preview.enlarge");
    caption.append(heading);
    for (const text of screen.texts) {
      const line = document.createElement("div");
      line.dir = "rtl";
      const shown = document.createElement("bdi");
      shown.textContent = text.text;
      const place = document.createElement("span");
      place.className = "place";
      place.dir = document.documentElement.dir;
      place.textContent = text.place;
      line.append(shown, " ", place);
      caption.append(line);
    }
    element.append(enlarge, caption);
    PageLanguage.apply(element);
    return element;
  }

  // `quizPanel` holds the quiz shown and takes the messages of a preview that fails.
  function create({ quizPanel }) {
    const panel = document.getElementById("preview-panel");
    const heading = document.getElementById("preview-heading");
    const draws = document.getElementById("preview-draws");
    const screens = document.getElementById("preview-screens");
    const messages = document.getElementById("preview-messages");
    const opener = document.getElementById("quiz-preview");
    const viewer = document.getElementById("preview-viewer");
    const viewerImage = viewer.querySelector("img");
    const viewerCaption = document.getElementById("preview-viewer-caption");
    let shownAt = -1; // the figure enlarged, or -1

    const figures = () => [...screens.querySelectorAll("figure")];

    // The largest whole multiple of the game's 640x480 that the viewer holds, and no less.
    function fitViewer() {
      const scale = Math.max(1, Math.floor(Math.min((viewer.clientWidth - 16) / 640,
        (viewer.clientHeight - 80) / 480)));
      viewerImage.style.width = 640 * scale + "px";
      viewerImage.style.height = 480 * scale + "px";
    }

    function enlarge(index) {
      const all = figures();
      if (index < 0 || index >= all.length) return;
      shownAt = index;
      const chosen = all[index];
      viewer.hidden = false;
      viewer.dataset.name = chosen.dataset.name;
      viewerImage.src = chosen.querySelector("img").src;
      viewerImage.alt = chosen.querySelector(".heading").textContent;
      viewerCaption.replaceChildren(...[...chosen.querySelector("figcaption").childNodes]
        .map((node) => node.cloneNode(true)));
      PageLanguage.set(document.getElementById("preview-viewer-place"), "preview.place",
        { number: index + 1, count: all.length });
      fitViewer();
      viewer.focus();
    }

    function closeViewer() {
      if (viewer.hidden) return;
      viewer.hidden = true;
      const all = figures();
      if (shownAt >= 0 && shownAt < all.length) all[shownAt].querySelector(".enlarge").focus();
      shownAt = -1;
    }

    function close() {
      closeViewer();
      for (const image of screens.querySelectorAll("img")) URL.revokeObjectURL(image.src);
      screens.replaceChildren();
      draws.replaceChildren();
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
        draws.replaceChildren(...(answer.draws || []).map((line) => {
          const paragraph = document.createElement("p");
          paragraph.textContent = line;
          return paragraph;
        }));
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

    screens.addEventListener("click", (event) => {
      const button = event.target.closest(".enlarge");
      if (button) enlarge(figures().indexOf(button.closest("figure")));
    });
    viewer.addEventListener("click", (event) => {
      if (event.target === viewer) closeViewer();
    });
    // In a right-to-left page the screens run leftwards: the left arrow goes on to the next.
    panel.addEventListener("keydown", (event) => {
      if (viewer.hidden) return;
      const forward = document.documentElement.dir === "rtl" ? "ArrowLeft" : "ArrowRight";
      const back = forward === "ArrowLeft" ? "ArrowRight" : "ArrowLeft";
      if (event.key === "Escape") closeViewer();
      else if (event.key === forward || event.key === "PageDown") enlarge(shownAt + 1);
      else if (event.key === back || event.key === "PageUp") enlarge(shownAt - 1);
      else if (event.key === "Home") enlarge(0);
      else if (event.key === "End") enlarge(figures().length - 1);
      else return;
      event.preventDefault();
      event.stopPropagation();
    });
    window.addEventListener("resize", () => {
      if (!viewer.hidden) fitViewer();
    });
    opener.addEventListener("click", show);
    document.getElementById("preview-close").addEventListener("click", () => {
      close();
      opener.focus();
    });
    document.getElementById("preview-viewer-close").addEventListener("click", closeViewer);
    return { show, close, isOpen: () => !panel.hidden };
  }

  return { create };
})();
