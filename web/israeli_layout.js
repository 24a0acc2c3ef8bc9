// The standard Israeli keyboard layout's letters, row by row as the keys lie: the Hebrew
// letter on each Latin key, for the on-screen keys, the access keys and the how-to page.
const ISRAELI_LAYOUT = (function () {
  // Each key: the physical key (KeyboardEvent.code), its Hebrew letter and its Latin key.
  const rows = [
    [["KeyE", "ק", "e"], ["KeyR", "ר", "r"], ["KeyT", "א", "t"], ["KeyY", "ט", "y"],
     ["KeyU", "ו", "u"], ["KeyI", "ן", "i"], ["KeyO", "ם", "o"], ["KeyP", "פ", "p"]],
    [["KeyA", "ש", "a"], ["KeyS", "ד", "s"], ["KeyD", "ג", "d"], ["KeyF", "כ", "f"],
     ["KeyG", "ע", "g"], ["KeyH", "י", "h"], ["KeyJ", "ח", "j"], ["KeyK", "ל", "k"],
     ["KeyL", "ך", "l"], ["Semicolon", "ף", ";"]],
    [["KeyZ", "ז", "z"], ["KeyX", "ס", "x"], ["KeyC", "ב", "c"], ["KeyV", "ה", "v"],
     ["KeyB", "נ", "b"], ["KeyN", "מ", "n"], ["KeyM", "צ", "m"], ["Comma", "ת", ","],
     ["Period", "ץ", "."]],
  ];
  const keys = rows.flat();

  return {
    rows,
    // The key of a physical key, or of a Hebrew letter: [code, letter, latin], or undefined.
    byCode: (code) => keys.find((key) => key[0] === code),
    byLetter: (letter) => keys.find((key) => key[1] === letter),
  };
})();
