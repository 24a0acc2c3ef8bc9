// The keyboard on the page: keys go to the game unless a control of the page has the focus;
// the page's own access keys (Alt and a letter) act on their controls in every browser and
// show while Alt is held; Esc on a control gives the keyboard back to the game.
const PageKeys = (function () {
  // The focus on the page itself or on the game's screen.
  function keysGoToGame(canvas) {
    const focused = document.activeElement;
    return !focused || focused === document.body || focused === canvas;
  }

  // Tab on a fresh page goes to the bar's controls, in order, and from the last to the game,
  // where Tab stays; Shift+Tab leaves the game for the bar again. Every other key of a fresh
  // page is the game's.
  function tabLeavesGame(event, canvas) {
    if (event.key !== "Tab" || event.altKey || event.ctrlKey || event.metaKey) return false;
    return document.activeElement !== canvas || event.shiftKey;
  }

  // Alt (with Shift or Ctrl or not) and a letter: the control of that letter, the same in
  // every browser.
  function accessKeyTarget(event) {
    if (!event.altKey || event.metaKey || !/^Key[A-Z]$/.test(event.code)) return null;
    return document.querySelector('[accesskey="' + event.code.slice(3).toLowerCase() + '"]');
  }

  function useAccessKey(target) {
    target.focus();
    if (target.tagName === "BUTTON" || target.tagName === "A") target.click();
  }

  function showHints(shown) {
    if (shown) document.body.dataset.hints = "shown";
    else delete document.body.dataset.hints;
  }

  // `toGame(event)` hands a key to the game; `backToGame()` answers Esc on a control.
  function listen({ canvas, toGame, backToGame }) {
    window.addEventListener("keyup", (event) => {
      if (event.key === "Alt") showHints(false);
    });
    window.addEventListener("blur", () => showHints(false));
    window.addEventListener("keydown", (event) => {
      if (event.key === "Alt") showHints(true);
      const target = accessKeyTarget(event);
      if (target) {
        event.preventDefault();
        if (!event.repeat) useAccessKey(target);
        return;
      }
      if (keysGoToGame(canvas)) {
        if (!tabLeavesGame(event, canvas)) toGame(event);
      } else if (event.key === "Escape" && event.target.tagName !== "SELECT") {
        backToGame();
        event.preventDefault();
      }
    });
  }

  return { listen };
})();
