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

  // The keys' sizes in CSS px: a finger's 44 and more where there is room, never below 40.
  const kSmallestKey = 40;
  const kFingerKey = 44;
  // The columns the digits may stand in beside the game; the letters keep their rows.
  const kSideColumns = [3, 4, 5, 6, 7, 8, 10];
  // The room between keys in CSS px, and the narrower room for a far larger game.
  const kGap = 6;
  const kTightGap = 3;
  // Another place or a smaller key is taken only for a game larger by more than this share;
  // a key below a finger's size or the narrower gap only for a game far larger.
  const kWorthShrinking = 1.02;
  const kWorthCramping = 1.25;

  // The shown set's keys lie wholly inside `area` (a rectangle of CSS px), each at least the
  // smallest key in each direction.
  function keysFit(panel, area) {
    const shown = panel.querySelectorAll('.key-row[data-set="' + panel.dataset.set + '"] button');
    for (const key of shown) {
      const box = key.getBoundingClientRect();
      if (box.width < kSmallestKey - 0.01 || box.height < kSmallestKey - 0.01) return false;
      if (box.left < area.left - 0.01 || box.right > area.right + 0.01 ||
          box.top < area.top - 0.01 || box.bottom > area.bottom + 0.01) {
        return false;
      }
    }
    return true;
  }

  // Lays the shown keys out below the game or beside it, at the key size and columns where
  // every key fits inside `stage` and the game (as `gameScale()` measures it) is largest.
  function arrange(panel, stage, gameScale) {
    const box = stage.getBoundingClientRect();
    const area = { left: Math.max(0, box.left), top: Math.max(0, box.top),
      right: Math.min(document.documentElement.clientWidth, box.right),
      bottom: Math.min(window.innerHeight, box.bottom) };
    const preferred = Math.round(Math.min(72, Math.max(kFingerKey,
      0.08 * Math.min(window.innerWidth, window.innerHeight))));
    const layouts = [];
    for (const [gap, sizes] of [[kGap, [preferred, kFingerKey, kSmallestKey]],
                                [kTightGap, [kFingerKey, kSmallestKey]]]) {
      for (const size of new Set(sizes)) {
        layouts.push({ place: "bottom", size, columns: 0, gap });
        for (const columns of panel.dataset.set === "digits" ? kSideColumns : [0]) {
          layouts.push({ place: "side", size, columns, gap });
        }
      }
    }
    const apply = (layout) => {
      stage.dataset.keysAt = layout.place;
      panel.style.setProperty("--key", layout.size + "px");
      panel.style.setProperty("--columns", String(layout.columns));
      panel.style.setProperty("--gap", layout.gap + "px");
    };
    let best = null;
    for (const layout of layouts) {
      apply(layout);
      if (!keysFit(panel, area)) continue;
      const scale = gameScale();
      const cramped = best !== null && (layout.gap < best.gap ||
        (layout.size < kFingerKey && best.size >= kFingerKey));
      if (best === null || scale > best.scale * (cramped ? kWorthCramping : kWorthShrinking)) {
        best = { ...layout, scale };
      }
    }
    apply(best || { place: "bottom", size: kSmallestKey, columns: 0, gap: kTightGap });
    return best !== null;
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
      // Places the keys so that all fit; false when no place holds them all.
      arrange: (stage, gameScale) => arrange(panel, stage, gameScale),
    };
  }

  return { create };
})();
