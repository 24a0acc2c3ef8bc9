// The on-screen keys for touch screens and clicks: the digits, Enter, Backspace, Esc, yes and
// no, and the Hebrew letters of the standard Israeli layout, each giving the game its key.
const TouchKeys = (function () {
  // Each key: the physical key it stands for (KeyboardEvent.code), its caption and the Latin
  // key printed small beside a Hebrew letter; "set:NAME" keys switch between the sets.
  const kSets = {
    digits: [
      [["Digit1", "1"], ["Digit2", "2"], ["Digit3", "3"], ["Digit4", "4"], ["Digit5", "5"],
       ["Digit6", "6"], ["Digit7", "7"], ["Digit8", "8"], ["Digit9", "9"], ["Digit0", "0"]],
      [["Escape", "Esc"], ISRAELI_LAYOUT.byCode("KeyF"), ISRAELI_LAYOUT.byCode("KeyK"),
       ["Backspace", "⌫"], ["Enter", "Enter"], ["set:letters", "אבג"]],
    ],
    letters: [
      ...ISRAELI_LAYOUT.rows,
      [["set:digits", "123"], ["Escape", "Esc"], ["Space"], ["Backspace", "⌫"], ["Enter", "Enter"]],
    ],
  };
  const kWide = new Set(["Enter", "Space"]);
  // The page's texts that name the keys without a letter: a caption in the page's language
  // where the key has none of its own, and the name a screen reader says.
  const kNames = {
    Escape: "key.escape", Backspace: "key.backspace", Enter: "key.enter", Space: "key.space",
    "set:letters": "key.letters", "set:digits": "key.digits",
  };

  function keyButton(code, caption, latin) {
    const button = document.createElement("button");
    button.type = "button";
    button.tabIndex = -1; // the keyboard's focus stays with the game
    button.dataset.code = code;
    if (caption) button.textContent = caption;
    else button.dataset.text = kNames[code];
    if (latin) {
      const small = document.createElement("small");
      small.textContent = latin;
      button.append(small);
    }
    if (kWide.has(code)) button.classList.add("wide");
    if (latin) button.setAttribute("aria-label", caption + " (" + latin + ")");
    else if (kNames[code]) button.dataset.textAriaLabel = kNames[code];
    return button;
  }

  // Fills `panel` with the sets; `press(usage)` gives a tapped key to the game, `changed()`
  // tells the page that the panel's size may have changed.
  function create(panel, press, changed) {
    for (const [set, rows] of Object.entries(kSets)) {
      for (const row of rows) {
        const line = document.createElement("div");
        line.className = "key-row";
        line.dataset.set = set;
        for (const [code, caption, latin] of row) line.append(keyButton(code, caption, latin));
        panel.append(line);
      }
    }
    panel.dataset.set = "digits";
    // The key goes at the touch itself; the default would move the focus and, on a touch
    // screen, also make mouse events.
    panel.addEventListener("pointerdown", (event) => {
      const button = event.target.closest("button");
      if (!button) return;
      event.preventDefault();
      const code = button.dataset.code;
      if (code.startsWith("set:")) {
        panel.dataset.set = code.slice(4);
        changed();
        return;
      }
      press(HID_USAGES[code]);
    });
    return {
      show(shown) {
        panel.hidden = !shown;
        changed();
      },
      shown: () => !panel.hidden,
    };
  }

  return { create };
})();
