// The page's language, chosen on the page and remembered or else the browser's, and its
// texts put into the elements that carry their keys, so that a change needs no reload.
const PageLanguage = (function () {
  const kStoreKey = "himur.language";
  const kDefault = "he"; // the page's own: its players are Hebrew speakers
  const kDirections = { he: "rtl", en: "ltr" };
  const kLanguages = new Set(Object.keys(PAGE_TEXTS));
  const kMac = /Mac|iPhone|iPad/.test(navigator.platform);
  const kModifier = kMac ? "Ctrl+Option" : "Alt";
  // The attributes that carry a text's key, and where the text goes; the title last, since
  // a control's title may be its text.
  const kTargets = [
    ["data-text", (element, text) => { element.textContent = text; }],
    ["data-text-aria-label", (element, text) => element.setAttribute("aria-label", text)],
    ["data-text-title", (element, text) => { element.title = text; }],
  ];
  const kSelector = kTargets.map(([attribute]) => "[" + attribute + "]")
    .concat("[data-access]", "[data-access-shown]").join(",");

  // The first of the page's languages in the browser's list (a tag such as "en-GB" by its
  // language, "iw" being Hebrew's old code); Hebrew when the list names neither.
  function fromBrowser(tags) {
    for (const tag of tags || []) {
      const language = String(tag).toLowerCase().split("-")[0].replace(/^iw$/, "he");
      if (kLanguages.has(language)) return language;
    }
    return kDefault;
  }

  function stored() {
    try {
      return localStorage.getItem(kStoreKey);
    } catch (error) {
      return null;
    }
  }

  // The language chosen on the page, else the browser's.
  function current() {
    const choice = stored();
    if (kLanguages.has(choice)) return choice;
    return fromBrowser(navigator.languages || [navigator.language]);
  }

  function choose(language) {
    try {
      localStorage.setItem(kStoreKey, language);
    } catch (error) {
      // the page goes on in the language for this visit
    }
  }

  // The characters that turn the order of a line (bidi controls and marks), in a text from
  // outside written as the authoring tool writes them ("\xE2\x80\xAE"), so that a file's or a
  // quiz's name cannot disguise itself or the words around it.
  const kLayoutControls = /[\u061C\u200E\u200F\u202A-\u202E\u2066-\u2069]/g;
  const escapeControls = (value) => value.replace(kLayoutControls, (c) =>
    Array.from(new TextEncoder().encode(c),
      (byte) => "\\x" + byte.toString(16).toUpperCase().padStart(2, "0")).join(""));

  // The text of `key` with its "{name}"s filled from `args`: a text from outside isolated
  // (FSI ... PDI) so that its own letters order it, {key, args} a text of the table.
  function text(language, key, args = {}) {
    let entry = PAGE_TEXTS[language][key];
    if (entry === undefined) return key;
    if (typeof entry === "object") entry = args.count === 1 ? entry.one : entry.other;
    return entry.replace(/\{(\w+)\}/g, (whole, name) => {
      const value = args[name];
      if (value !== null && typeof value === "object") return text(language, value.key, value.args);
      return typeof value === "string" ? "\u2068" + escapeControls(value) + "\u2069"
        : String(value);
    });
  }

  // An element's texts are in the language of the part of the page it is in.
  function languageOf(element) {
    const part = element.closest("[data-language]");
    return part ? part.dataset.language : document.documentElement.lang;
  }

  // A control's access key in a language: its letter, and the Latin key it lies on.
  function accessKey(language, name) {
    const letter = text(language, "access." + name);
    const latin = /^[a-z]$/.test(letter) ? letter : ISRAELI_LAYOUT.byLetter(letter)[2];
    return { letter: letter.toUpperCase(), latin };
  }

  // A control's access key in words as a text of the table: "hint.accessKey" in full,
  // "hint.tip" without Alt.
  function accessHintText(language, name, form = "hint.accessKey") {
    const key = accessKey(language, name);
    return { key: form,
      args: { modifier: kModifier, letter: key.letter, latin: key.latin.toUpperCase() } };
  }

  function accessHint(language, name, form) {
    const hint = accessHintText(language, name, form);
    return text(language, hint.key, hint.args);
  }

  // A control with an access key answers its letter's key, names it to screen readers, and
  // shows it in its title and, while Alt is held, below it.
  function labelAccessKey(element, language) {
    const name = element.dataset.access;
    const key = accessKey(language, name);
    const hint = accessHintText(language, name);
    element.accessKey = key.latin;
    element.setAttribute("aria-keyshortcuts", (kMac ? "Control+Alt+" : "Alt+") + key.letter);
    if (element.tagName === "CANVAS") return; // no title over the game
    (element.closest("label") || element).dataset.hint = accessHint(language, name, "hint.tip");
    // The control's own text as a text of the table, so that its isolates stay as they are.
    const args = element.dataset.textArgs ? JSON.parse(element.dataset.textArgs) : undefined;
    const title = element.dataset.textTitle ? { key: element.dataset.textTitle }
      : element.dataset.text ? { key: element.dataset.text, args } : element.textContent;
    element.title = text(language, "hint.titled", { title, hint });
  }

  function fill(element) {
    const language = languageOf(element);
    const args = element.dataset.textArgs ? JSON.parse(element.dataset.textArgs) : undefined;
    for (const [attribute, put] of kTargets) {
      const key = element.getAttribute(attribute);
      if (key !== null) put(element, text(language, key, args));
    }
    if (element.dataset.access) labelAccessKey(element, language);
    if (element.dataset.accessShown) {
      element.textContent = accessHint(language, element.dataset.accessShown);
    }
  }

  // Gives an element the text of `key`, now and at every change of language.
  function set(element, key, args) {
    element.dataset.text = key;
    if (args === undefined) delete element.dataset.textArgs;
    else element.dataset.textArgs = JSON.stringify(args);
    fill(element);
  }

  function apply(root) {
    for (const element of root.querySelectorAll(kSelector)) fill(element);
  }

  // The page in `language`: its direction and every text.
  function show(language) {
    document.documentElement.lang = language;
    document.documentElement.dir = kDirections[language];
    apply(document);
  }

  // An error whose message is a text of the table, shown in the page's language.
  function error(key, args) {
    const failure = new Error(text("en", key, args));
    failure.text = { key, args };
    return failure;
  }

  return {
    languages: [...kLanguages], fromBrowser, current, choose, text, set, apply, show,
    error,
  };
})();
