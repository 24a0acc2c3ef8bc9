// The tool's messages on the page: errors first, then warnings, then notes, each severity in
// the tool's order; each a line in the page's language and direction, with every piece of the
// other direction (a file name, a quoted cell, a Latin word in a Hebrew line) isolated in a
// <bdi>, so that it reads as it was typed.
const QuizMessages = (function () {
  const kRanks = { error: 0, warning: 1, note: 2 };

  // The pieces of `line` that are read in a direction of their own: the file name the line
  // starts with, the text inside each pair of quotes and, in a right-to-left line, each run
  // of Latin letters and digits.
  const kLatin = "[A-Za-z0-9.\\-_/:+]*";
  const kPieces = new RegExp(['"([^"\\n]+)"', "[A-Za-z0-9]" + kLatin + "[A-Za-z]",
    "[A-Za-z]" + kLatin + "[A-Za-z0-9]", "[A-Za-z]"].join("|"), "g");

  function isolated(text) {
    const bdi = document.createElement("bdi");
    bdi.textContent = text;
    return bdi;
  }

  // `line` as nodes: plain text between <bdi> pieces; the text content stays the line.
  function lineNodes(line, rightToLeft) {
    const nodes = [];
    let at = 0;
    const colon = line.indexOf(":");
    if (colon > 0) {
      nodes.push(isolated(line.slice(0, colon)));
      at = colon;
    }
    kPieces.lastIndex = at;
    for (let match; (match = kPieces.exec(line)) !== null;) {
      if (match[1] === undefined && !rightToLeft) continue;
      const start = match[1] === undefined ? match.index : match.index + 1;
      const piece = match[1] === undefined ? match[0] : match[1];
      if (start > at) nodes.push(document.createTextNode(line.slice(at, start)));
      nodes.push(isolated(piece));
      at = start + piece.length;
    }
    if (at < line.length) nodes.push(document.createTextNode(line.slice(at)));
    return nodes;
  }

  // The messages by severity, the tool's order kept within each.
  const bySeverity = (messages) => messages.map((message, i) => ({ message, i }))
    .sort((a, b) => kRanks[a.message.severity] - kRanks[b.message.severity] || a.i - b.i)
    .map((entry) => entry.message);

  // The messages in `list`, the first of them in sight.
  function list(element, messages) {
    const rightToLeft = document.documentElement.dir === "rtl";
    element.replaceChildren(...bySeverity(messages).map((message) => {
      const item = document.createElement("li");
      item.dir = document.documentElement.dir;
      item.dataset.severity = message.severity;
      item.append(...lineNodes(message.line, rightToLeft));
      return item;
    }));
    element.hidden = messages.length === 0;
    element.scrollTop = 0;
  }

  return { list, bySeverity };
})();
