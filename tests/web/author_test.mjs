// Quizzes made in the page, in headless Chromium or Firefox from file://: spreadsheets of
// every kind, a source folder and a .dat pack with a subfolder, built or read and checked by
// the tool's code in the page, give the messages (in the page's wording) and the .dat bytes of
// the native tool; a quiz with errors does not start; the preview draws the tool's pictures;
// the downloads are the tool's files; the page saved for a class plays its quiz alone; a 40 MB question file plays;
// the page answers while a quiz is checked, and the check can be cancelled or is ended after
// 30 s; a zip of deep folders is answered; names with bidi controls are shown escaped.
//   node author_test.mjs CASE chromium|firefox INDEX_HTML EXPECTED_SCREENS_TOOL HIMUR_CONTENT
//        SPREADSHEETS PAGE_ANSWERS   (the folder of spreadsheets saved by LibreOffice; the
//        page's requests built natively)
//   node author_test.mjs --list      (BROWSER.CASE for every case in every browser it runs in)
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import {
  check, chooseQuiz, desktopReference, downloaded, filesBeneath, launchBrowser, nameKeys,
  observed, packStatus, packWithSubfolder, press, runCaseScript, runTool, smallPack, stakeKeys, textShown,
  toolMessages, unzipped, waitForScreen, writeFiles, writePack, zipOf,
} from "./browser_support.mjs";

const [caseName, browserName, indexPath, screensTool, contentTool, spreadsheets, pageAnswers] =
  process.argv.slice(2);

const COUNT_QUESTION = [500, 180, "?שי םינקחש המכ", "the player-count question"];
const FIRST_NAME_PROMPT = [500, 200, "?ךמש המ :1 ןקחש", "the first name prompt"];
const OFFER_ROW_RIGHT = 516; // the subject rows, right-aligned
const FIRST_OFFER_ROW_TOP = 80;

let reference = null; // the desktop game's palette and font
const shown = ([x, y, text, what]) => textShown(reference.font, x, y, text, what);

// A small source folder in reading order, with a maqaf the tool turns into "-" with a note.
const SOURCES = {
  "subjects/capitals.txt": "title: בירות\n1) מהי בירת צרפת?\n= פריז\n2) מהי בירת ספרד?\n= מדריד\n" +
    "3) מהי בירת פורטוגל?\n= ליסבון\n- רומא\n",
  "subjects/numbers.txt": "title: חשבון\n1) כמה זה 2+2?\n= 4\n2) כמה זה 3*4?\n= 12\n" +
    "3) כמה זה 100-(20+30)?\n= 50\n- 7\n",
  "subjects/colours.txt": "title: צבעים\n1) מה צבעו של השלג?\n= לבן\n2) מה צבעו של דשא?\n= ירוק\n" +
    "3) מה צבעם של השמיים ביום בהיר?\n= כחול\n- אדום\n",
  "subjects/animals.txt": "title: בעלי חיים\n1) איזו חיה נובחת?\n= כלב\n" +
    "2) איזו חיה גועה?\n= פרה\n3) איזה בעל־חיים הוא היונק הגדול ביותר?\n= לווייתן\n- חתול\n",
  "remarks/true.txt": "כל הכבוד!\n",
  "remarks/false.txt": "לא נכון.\n",
  "remarks/time.txt": "נגמר הזמן.\n",
};
for (const name of Object.keys(SOURCES)) SOURCES[name] = Buffer.from(SOURCES[name]);

// A quiz with errors and notes: one title, a level that is no number, a character the font
// lacks, and no remarks.
const ERRORS_CSV = "נושא,רמה,שאלה,תשובה\nגאוגרפיה,1,מהי בירת צרפת?,פריז\n" +
  "גאוגרפיה,א,מהי בירת ספרד?,מדריד\n,3,מהי בירת מלטה?,ולטה é\n";

// A quiz of four topics, four questions each, as CSV rows after its header; `change` rewrites
// some of them. The CSV's remarks are the sample's, each with a note.
function quizCsv(header = "נושא,רמה,שאלה,תשובה", change = (rows) => rows) {
  const topics = {
    "בירות": [["מהי בירת צרפת?", "פריז"], ["מהי בירת ספרד?", "מדריד"],
      ["מהי בירת יוון?", "אתונה"], ["מהי בירת נורווגיה?", "אוסלו"]],
    "חשבון": [["כמה זה 2+2?", "4"], ["כמה זה 3+4?", "7"], ["כמה זה 5+5?", "10"],
      ["כמה זה 6+6?", "12"]],
    "צבעים": [["מה צבעו של השלג?", "לבן"], ["מה צבעו של הדשא?", "ירוק"],
      ["מה צבעם של השמיים ביום בהיר?", "כחול"], ["מה צבעו של הפחם?", "שחור"]],
    "חיות": [["איזו חיה נובחת?", "כלב"], ["איזו חיה גועה?", "פרה"],
      ["איזו חיה מייללת?", "חתול"], ["איזו חיה שואגת?", "אריה"]],
  };
  const rows = Object.entries(topics).flatMap(([topic, questions]) =>
    questions.map(([question, answer], i) => [topic, String(1 + (i % 3)), question, answer]));
  return [header, ...change(rows).map((row) => row.join(","))].join("\n") + "\n";
}

// A CSV file's last change, by which its dates of a typed fraction are judged.
const CSV_CHANGED = new Date("2026-04-03T10:00:00Z");

// The page's cases: each quiz, chosen in the Hebrew page after the game has moved on to the
// first name, either waits (warnings), plays at once (notes alone) or stops (errors).
const PAGE_CASES = [
  { name: "date.csv", what: "a fraction the spreadsheet made a date", expect: "waits",
    csv: quizCsv(undefined, (rows) => rows.map((row, i) => i === 1 ? [...row.slice(0, 3),
      "3/4/2026"] : row)) },
  { name: "given-away.csv", what: "a question that gives its answer away", expect: "waits",
    csv: quizCsv(undefined, (rows) => rows.map((row, i) => i === 0 ? [row[0], row[1],
      "מהי בירת צרפת? רמז: פריז", row[3]] : row)) },
  { name: "notes.csv", what: "notes alone", expect: "plays",
    csv: quizCsv("נושא,רמה,שאלה,תשובה,3-Apr", (rows) => rows.map((row) => [...row, "x"])) },
  { name: "errors.csv", what: "errors", expect: "stops", csv: ERRORS_CSV },
];

// The messages the page should list for a request, in its wording: the same request built
// natively, run in `cwd` on the same files ("build SOURCE OUT", "check FOLDER", "preview
// SOURCE DAT_FOLDER OUT").
function pageLines(args, cwd, language) {
  const run = runTool(pageAnswers, [...args, language], cwd, language);
  check(run.status === 0, "the page's answer natively: " + run.err);
  return JSON.parse(run.out).messages.map((m) => m.line);
}

// "Unicode text" as Excel saves it: UTF-16 with a byte-order mark, tab-separated.
function unicodeText(utf8) {
  return Buffer.concat([Buffer.from([0xff, 0xfe]), Buffer.from(utf8, "utf16le")]);
}

// The fixtures in a folder of their own: each with the files the page is given, and what the
// native tool says of the same source (in `language`) and builds of it, run in that folder.
function fixtures(language = "he") {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), "himur-quizzes-"));
  const table = [];
  const add = (name, chosen, kind, expect) => table.push({ name, chosen, kind, ...expect });
  const native = (args) => runTool(contentTool, args, work, language);
  const built = (source) => {
    const out = path.join(work, "built-" + table.length);
    const run = native(["build", source, out]);
    const files = run.status === 0 ? filesBeneath(out) : null;
    return { run, lines: pageLines(["build", source, out + "-page"], work, language), files };
  };

  for (const file of ["quiz.xlsx", "quiz.ods", "quiz-utf8.csv", "quiz-windows1255.csv"]) {
    fs.copyFileSync(path.join(spreadsheets, file), path.join(work, file));
    add(file, [path.join(work, file)], "spreadsheet", built(file));
  }
  // The tool's own TSV of the xlsx, saved as Unicode text.
  const tsv = native(["export", path.relative(work, path.join(work, "built-0")), "quiz.tsv"]);
  check(tsv.status === 0, "the export to quiz.tsv: " + tsv.err);
  fs.writeFileSync(path.join(work, "quiz.txt"), unicodeText(fs.readFileSync(path.join(work,
    "quiz.tsv"), "utf8")));
  add("quiz.txt", [path.join(work, "quiz.txt")], "spreadsheet", built("quiz.txt"));

  writeFiles(path.join(work, "my-quiz"), SOURCES);
  fs.writeFileSync(path.join(work, "my-quiz.zip"), zipOf(SOURCES, "my-quiz"));
  add("my-quiz.zip", [path.join(work, "my-quiz.zip")], "sources", built("my-quiz"));

  const pack = packWithSubfolder();
  writeFiles(path.join(work, "my-pack"), pack);
  fs.writeFileSync(path.join(work, "my-pack.zip"), zipOf(pack, "my-pack"));
  const checked = native(["check", "my-pack"]);
  add("my-pack.zip", [path.join(work, "my-pack.zip")], "dat", { run: checked,
    lines: pageLines(["check", "my-pack"], work, language),
    files: checked.status === 0 ? pack : null });

  fs.writeFileSync(path.join(work, "errors.csv"), ERRORS_CSV);
  add("errors.csv", [path.join(work, "errors.csv")], "spreadsheet", built("errors.csv"));
  return { work, table };
}

// The pack the game was last given, by file name.
async function playedPack(page) {
  const pack = await page.evaluate(() => himurObserved.playedPack());
  return Object.fromEntries(pack.files.map((f) => [f.name, Buffer.from(f.data, "base64")]));
}

function sameFiles(got, expected, what) {
  const names = (files) => Object.keys(files).sort().join(", ");
  check(names(got) === names(expected), what + ": the files " + names(got) + ", not " +
    names(expected));
  for (const [name, bytes] of Object.entries(expected)) {
    check(Buffer.compare(got[name], Buffer.from(bytes)) === 0, what + ": " + name +
      " differs from the tool's");
  }
}

// The checked quiz playing: the panel out of the way, the bar saying how many messages the
// check left, the game afresh.
async function playChecked(page, messages) {
  const status = await packStatus(page, /^pack\.playing/);
  const left = status.key === "pack.playing" ? 0 : status.args.messages.args.count;
  check(left === messages, "the bar counts " + left + " messages, not " + messages);
  check(await page.$eval("#pack-panel", (panel) => panel.hidden), "the panel stays open");
  await waitForScreen(page, shown(COUNT_QUESTION), 10, "the game afresh on the quiz");
}

// A quiz with warnings waits in the open panel, its actions offered, until "play anyway".
async function playAnyway(page, what, status) {
  check(status.key === "quiz.waiting", what + ": a quiz with warnings did not wait: " +
    JSON.stringify(status));
  check(!await page.$eval("#pack-panel", (panel) => panel.hidden) &&
    !await page.$eval("#quiz-actions", (actions) => actions.hidden) &&
    await page.$eval("#quiz-play", (button) => button.dataset.text) === "quiz.playAnyway",
    what + ": the panel does not offer to play anyway");
  await page.click("#quiz-play");
}

// Clicks a control of the quiz panel, opening the panel when the quiz went straight to play.
async function quizControl(page, selector) {
  if (await page.$eval("#pack-panel", (panel) => panel.hidden)) await page.click("#own-pack");
  await page.click(selector);
}

// The figures of the preview, by name, with the PNG bytes of the pictures asked for.
async function previewShown(page, names) {
  return page.evaluate(async (wanted) => {
    const figures = [...document.querySelectorAll("#preview-screens figure")];
    const pictures = {};
    for (const figure of figures.filter((f) => wanted.includes(f.dataset.name))) {
      const bytes = new Uint8Array(await (await fetch(figure.querySelector("img").src))
        .arrayBuffer());
      pictures[figure.dataset.name] = btoa(String.fromCharCode(...bytes));
    }
    return { names: figures.map((f) => f.dataset.name), pictures };
  }, names);
}

const CASES = {
  // Each fixture gives, in the page, the tool's messages in the tool's order, and the tool's
  // bytes to the game; the one with errors leaves the game as it was.
  async quizzes_build_as_the_tool_builds_them(page) {
    const { work, table } = fixtures();
    await waitForScreen(page, shown(COUNT_QUESTION), 10, "the player-count question");
    for (const fixture of table) {
      const what = fixture.name;
      const { answer, status } = await chooseQuiz(page, fixture.chosen);
      check(answer !== null, what + ": no answer from the tool's code: " + JSON.stringify(status));
      const lines = answer.messages.map((m) => m.line);
      check(JSON.stringify(lines) === JSON.stringify(fixture.lines), what + ": the page says\n" +
        lines.join("\n") + "\nthe tool says\n" + fixture.lines.join("\n"));
      check(answer.status === (fixture.run.status === 0 ? 0 : 1), what + ": status " +
        answer.status + ", the tool's " + fixture.run.status);
      // Errors first, then warnings, then notes, each severity in the tool's order.
      const listed = await page.$$eval("#quiz-messages li", (items) => items.map((item) =>
        item.dataset.severity + " " + item.textContent));
      const ranked = ["error", "warning", "note"].flatMap((severity) => answer.messages
        .filter((m) => m.severity === severity).map((m) => m.severity + " " + m.line));
      check(JSON.stringify(listed) === JSON.stringify(ranked),
        what + ": the list shows " + JSON.stringify(listed));
      if (fixture.files === null) {
        check(status.key === "quiz.errors" &&
          await page.$eval("#quiz-actions", (actions) => actions.hidden),
          what + ": a quiz with errors is offered: " + JSON.stringify(status));
        continue;
      }
      if (answer.warnings > 0) await playAnyway(page, what, status);
      await playChecked(page, lines.length);
      sameFiles(await playedPack(page), fixture.files, what);
    }
    // The quiz with errors came last: the game it found goes on, not started afresh. In
    // English, the page lists the tool's English.
    await press(page, ["2"]);
    await waitForScreen(page, shown(FIRST_NAME_PROMPT), 10, "the first name prompt");
    const english = fixtures("en");
    await page.click("#language");
    const errors = english.table.at(-1);
    const { answer } = await chooseQuiz(page, errors.chosen);
    const lines = answer.messages.map((m) => m.line);
    check(JSON.stringify(lines) === JSON.stringify(errors.lines), "in English the page says\n" +
      lines.join("\n") + "\nthe tool says\n" + errors.lines.join("\n"));
    await waitForScreen(page, shown(FIRST_NAME_PROMPT), 1, "the first name prompt still");
    check((await observed(page)).ends.length === 0, "the game ended");
    fs.rmSync(work, { recursive: true });
    fs.rmSync(english.work, { recursive: true });
  },

  // A source folder chosen as a folder (with a file beside its subjects/ and remarks/, which
  // the tool does not read) builds as the tool builds it.
  async source_folder_chosen(page) {
    const { work, table } = fixtures();
    const sources = table.find((f) => f.kind === "sources");
    fs.writeFileSync(path.join(work, "my-quiz", "notes.odt"), "not read");
    const { answer } = await chooseQuiz(page, [path.join(work, "my-quiz")], { folder: true });
    const lines = answer.messages.map((m) => m.line);
    check(JSON.stringify(lines) === JSON.stringify(sources.lines), "the page says\n" +
      lines.join("\n") + "\nthe tool says\n" + sources.lines.join("\n"));
    await playChecked(page, lines.length);
    sameFiles(await playedPack(page), sources.files, "the folder");
    fs.rmSync(work, { recursive: true });
  },

  // The preview shows the tool's screens in the tool's order, its pictures byte for byte, and
  // above them the messages the tool's preview gives (the maqaf's note).
  async preview_draws_the_tools_screens(page) {
    const { work, table } = fixtures();
    const sources = table.find((f) => f.kind === "sources");
    const out = path.join(work, "preview");
    const native = runTool(contentTool, ["preview", "my-quiz", out], work, "he");
    check(native.status === 0, "native preview");
    const names = [...fs.readFileSync(path.join(out, "index.html"), "utf8")
      .matchAll(/<figure id="([^"]+)"/g)].map((m) => m[1]);
    await chooseQuiz(page, sources.chosen);
    await quizControl(page, "#quiz-preview");
    await page.waitForFunction(() => document.querySelector("#preview-heading").dataset.text ===
      "preview.heading", { timeout: 60000 });
    const sample = [names[0], names[Math.floor(names.length / 2)], names.at(-1)];
    const seen = await previewShown(page, sample);
    check(JSON.stringify(seen.names) === JSON.stringify(names), "the page shows " +
      seen.names.join(", ") + "; the tool " + names.join(", "));
    const listed = await page.$$eval("#preview-messages li", (items) =>
      items.map((item) => item.textContent));
    // The page previews the game's files it built of the quiz.
    pageLines(["build", "my-quiz", "preview-pack"], work, "he");
    const expected = pageLines(["preview", "my-quiz", "preview-pack", "preview-page"], work,
      "he");
    check(expected.length > 0 && JSON.stringify(listed) === JSON.stringify(expected),
      "the preview lists\n" + listed.join("\n") + "\nthe tool says\n" + expected.join("\n"));
    for (const name of sample) {
      check(Buffer.from(seen.pictures[name], "base64").equals(
        fs.readFileSync(path.join(out, name + ".png"))), name + ".png differs from the tool's");
    }
    // How the wrong answers are drawn, as the tool's page says it.
    const draws = [...fs.readFileSync(path.join(out, "index.html"), "utf8")
      .split('<section class="draws"')[1].split("</section>")[0].matchAll(/<p>([^<]*)<\/p>/g)]
      .map((m) => m[1].replaceAll("&quot;", '"').replaceAll("&amp;", "&"));
    const drawsShown = await page.$$eval("#preview-draws p",
      (paragraphs) => paragraphs.map((p) => p.textContent));
    check(draws.length > 0 && JSON.stringify(drawsShown) === JSON.stringify(draws),
      "the page's draws\n" + drawsShown.join("\n") + "\nthe tool's\n" + draws.join("\n"));
    // A screen enlarged to the game's size or more, paged through by the arrows (in the
    // Hebrew page the next lies to the left), its caption in the page's words; Esc closes it.
    const viewer = () => page.evaluate(() => {
      const element = document.getElementById("preview-viewer");
      return { hidden: element.hidden, name: element.dataset.name,
        width: element.querySelector("img").getBoundingClientRect().width,
        caption: element.querySelector(".heading")?.textContent };
    });
    const question = names.find((name) => name.startsWith("capitals-"));
    await page.click('#preview-screens figure[data-name="' + question + '"] .enlarge');
    let enlarged = await viewer();
    check(!enlarged.hidden && enlarged.name === question && enlarged.width >= 640 &&
      /בירות.*שאלה 1, רמה 1/.test(enlarged.caption),
    "the enlarged screen: " + JSON.stringify(enlarged));
    const at = names.indexOf(question);
    await page.keyboard.press("ArrowLeft");
    enlarged = await viewer();
    check(enlarged.name === names[at + 1],
      "ArrowLeft showed " + enlarged.name + ", not " + names[at + 1]);
    await page.keyboard.press("ArrowRight");
    await page.keyboard.press("ArrowRight");
    enlarged = await viewer();
    check(enlarged.name === names[at - 1], "ArrowRight showed " + enlarged.name);
    await page.keyboard.press("Escape");
    enlarged = await viewer();
    check(enlarged.hidden && !await page.$eval("#preview-panel", (p) => p.hidden),
      "Esc on the enlarged screen: " + JSON.stringify(enlarged));
    await page.keyboard.press("Escape");
    check(await page.$eval("#preview-panel", (p) => p.hidden), "Esc left the preview open");
    fs.rmSync(work, { recursive: true });
  },

  // The .dat files as a zip, the quiz as XLSX and the empty templates are the tool's files.
  async downloads_are_the_tools_files(page) {
    const { work, table } = fixtures();
    const sources = table.find((f) => f.kind === "sources");
    await chooseQuiz(page, sources.chosen);
    await quizControl(page, "#quiz-zip");
    const zip = await downloaded(page, 0);
    check(zip.file === "my-quiz.zip", "the zip is called " + zip.file);
    sameFiles(unzipped(zip.bytes), Object.fromEntries(Object.entries(sources.files)
      .map(([name, bytes]) => ["my-quiz/" + name, bytes])), "the zip");
    const native = (args) => runTool(contentTool, args, work, "he");
    const builtFolder = "built-" + table.indexOf(sources);
    const expected = [
      ["#quiz-export", "my-quiz.xlsx", ["export", builtFolder, "export.xlsx"], "export.xlsx"],
      ["#template-xlsx", "quiz.xlsx", ["template", "template.xlsx"], "template.xlsx"],
      ["#template-ods", "quiz.ods", ["template", "template.ods"], "template.ods"],
    ];
    for (const [i, [button, file, args, made]] of expected.entries()) {
      check(native(args).status === 0, "native " + args.join(" "));
      await quizControl(page, button);
      const got = await downloaded(page, i + 1);
      check(got.file === file && got.bytes.equals(fs.readFileSync(path.join(work, made))),
        button + " gave " + got.file + ", not the tool's " + made);
    }
    // The English page hands out the English template, its explanation a sheet "Help".
    await page.click("#language");
    await quizControl(page, "#template-xlsx");
    const english = unzipped((await downloaded(page, expected.length + 1)).bytes);
    const workbook = english["xl/workbook.xml"].toString();
    check(/name="Help"/.test(workbook) && /name="Questions"/.test(workbook),
      "the English page's template: " + workbook);
    fs.rmSync(work, { recursive: true });
  },

  // "Save for the class" gives one HTML file that, alone in a folder and opened in a browser
  // of its own, asks for no other file, names the quiz and plays it to the subject offer.
  async saved_page_plays_alone(page) {
    const { work, table } = fixtures();
    const chosen = path.join(work, "חידון כיתה ה.xlsx");
    fs.copyFileSync(table[0].chosen[0], chosen);
    await chooseQuiz(page, [chosen]);
    await quizControl(page, "#quiz-save");
    const saved = await downloaded(page, 0);
    check(saved.file === "חידון כיתה ה.html", "the saved file is called " + saved.file);
    const alone = fs.mkdtempSync(path.join(os.tmpdir(), "himur-class-"));
    fs.writeFileSync(path.join(alone, saved.file), saved.bytes);
    console.log("saved page: " + saved.bytes.length + " bytes");

    const browser = await launchBrowser(browserName);
    try {
      const requests = [];
      const classPage = await browser.newPage();
      classPage.on("request", (request) => requests.push(request.url()));
      classPage.on("pageerror", (error) => console.log("class page error: " + error.message));
      await classPage.setViewport({ width: 1400, height: 1040 });
      classPage.himurPalette = reference.palette;
      await classPage.goto("file://" + path.join(alone, encodeURIComponent(saved.file)));
      await waitForScreen(classPage, shown(COUNT_QUESTION), 10, "the count question");
      const title = await classPage.title();
      check(/^חידון כיתה ה – (Himur|הימור)$/.test(title), "the saved page's title: " + title);
      const status = await packStatus(classPage, "class.playing");
      check(status.args.name === "חידון כיתה ה", "the page names " + status.args.name);
      check(await classPage.$eval("#own-pack", (b) => b.hidden), "the quiz panel is offered");
      const howTo = await classPage.$eval("#how-to", (a) => a.href);
      const howToPage = await classPage.evaluate(async (href) =>
        (await fetch(href.replace(/#.*/, ""))).text(), howTo);
      check(howTo.startsWith("blob:") && /howTo\.title/.test(howToPage),
        "how to play is not in the saved page: " + howTo);
      // Its how-to tells of the class file, not of a quiz panel it does not have.
      const howToTab = await browser.newPage();
      await howToTab.setContent(howToPage);
      const sections = await howToTab.evaluate(() => [".own-quiz", ".class-file"].map((selector) =>
        [...document.querySelectorAll(selector)].some((element) => element.offsetParent !== null)));
      check(sections[0] === false && sections[1] === true,
        "the saved page's how-to shows the own quiz, the class file: " + sections);
      await howToTab.close();
      await press(classPage, [...nameKeys(["t", "c"]), ...stakeKeys(5)]);
      const titles = fs.readFileSync(path.join(work, "built-0", "subject.dat"), "latin1")
        .split("\r\n").filter((line, i) => i > 0 && i % 2 === 0).slice(0, 4);
      await waitForScreen(classPage, (screen) => titles.some((t) => textShown(reference.font,
        OFFER_ROW_RIGHT, FIRST_OFFER_ROW_TOP, Buffer.concat([Buffer.from(t, "latin1"),
          Buffer.from(" .1")]), "")(screen) === null) ? null : "none of the quiz's titles",
      10, "the quiz's subject offer");
      const elsewhere = requests.filter((url) => !url.startsWith("blob:") &&
        !url.startsWith("data:") && decodeURIComponent(url) !== "file://" +
        path.join(alone, saved.file));
      check(elsewhere.length === 0, "the saved page asked for " + elsewhere.join(", "));
    } finally {
      await browser.close();
    }
    fs.rmSync(alone, { recursive: true });
    fs.rmSync(work, { recursive: true });
  },

  // A spreadsheet larger than the tool reads gets the tool's message, and the game goes on:
  // a CSV file just past the limit, and an XLSX file of 4 GiB (sparse), of which the page
  // hands the tool no more than it reads.
  async file_over_the_limits(page) {
    const work = fs.mkdtempSync(path.join(os.tmpdir(), "himur-large-"));
    fs.writeFileSync(path.join(work, "large.csv"), Buffer.alloc((64 << 20) + 1, "a"));
    fs.closeSync(fs.openSync(path.join(work, "huge.xlsx"), "w"));
    fs.truncateSync(path.join(work, "huge.xlsx"), 4 * 1024 ** 3);
    for (const name of ["large.csv", "huge.xlsx"]) {
      const native = runTool(contentTool, ["build", name, "out"], work, "he");
      const expected = pageLines(["build", name, "page-out"], work, "he");
      const { answer } = await chooseQuiz(page, [path.join(work, name)]);
      const lines = answer ? answer.messages.map((m) => m.line) : [];
      check(native.status === 1 && toolMessages(native.err).length === expected.length &&
        JSON.stringify(lines) === JSON.stringify(expected),
        name + ": the page says\n" + lines.join("\n") + "\nthe tool says\n" + native.err);
    }
    await waitForScreen(page, shown(COUNT_QUESTION), 1, "the player-count question still");
    fs.rmSync(work, { recursive: true });
  },

  // A question file of 40 MB (its counted records, then lines no pick reaches) is checked and
  // played: the program's memory grows to hold it, and its question is shown.
  async large_question_file_plays(page) {
    const files = smallPack();
    const filler = Buffer.alloc(40 << 20, "x");
    for (let at = 1000; at < filler.length; at += 1002) filler.write("\r\n", at);
    files["a.dat"] = Buffer.concat([files["a.dat"], filler]);
    const folder = writePack({ "big.zip": zipOf(files, "big") });
    const { answer, status } = await chooseQuiz(page, [path.join(folder, "big.zip")]);
    check(answer && answer.status === 0, "the big pack: " + JSON.stringify(answer));
    if (answer.warnings > 0) await playAnyway(page, "the big pack", status);
    await playChecked(page, answer.messages.length);
    const size = await page.evaluate(() => atob(himurObserved.playedPack().files
      .find((f) => f.name === "a.dat").data).length);
    check(size === files["a.dat"].length, "the game was given " + size + " bytes of a.dat");
    await press(page, [...nameKeys(["t", "c"]), ...stakeKeys(5)]);
    // The row of a.dat's subject in the offer, chosen: its question comes with the answer bar.
    let row = null;
    await waitForScreen(page, (screen) => {
      row = [1, 2, 3, 4].find((k) => shown([OFFER_ROW_RIGHT, FIRST_OFFER_ROW_TOP + 20 * (k - 1),
        "היירוטסיה ." + k, "the first subject"])(screen) === null) ?? null;
      return row === null ? "a.dat's subject is not offered" : null;
    }, 10, "the subject offer");
    await press(page, [String(row)]);
    await waitForScreen(page, (screen) => screen[404 * 640 + 479] === 3 &&
      screen[404 * 640 + 480] === 4 ? null : "no answer bar", 20, "a.dat's question");
    const ends = await page.evaluate(() => JSON.stringify(himurObserved.ends));
    check(ends === "[]", "the game ended: " + ends);
    fs.rmSync(folder, { recursive: true });
  },
  // A quiz with warnings waits with its actions offered, one with notes alone plays and keeps
  // its messages and actions one click away, one with errors lists them first; a Latin piece
  // of a Hebrew message is isolated, in the DOM's text and on the screen.
  async quiz_waits_plays_or_stops(page) {
    const work = fs.mkdtempSync(path.join(os.tmpdir(), "himur-cases-"));
    await waitForScreen(page, shown(COUNT_QUESTION), 10, "the player-count question");
    await press(page, ["2"]);
    await waitForScreen(page, shown(FIRST_NAME_PROMPT), 10, "the first name prompt");
    for (const { name, what, expect, csv } of PAGE_CASES) {
      const file = path.join(work, name);
      fs.writeFileSync(file, csv);
      fs.utimesSync(file, CSV_CHANGED, CSV_CHANGED);
      const native = runTool(contentTool, ["build", name, "out-" + name], work, "he");
      const expected = pageLines(["build", name, "page-out-" + name], work, "he");
      check(toolMessages(native.err).length === expected.length, what + ": the tool says\n" +
        native.err + "\nthe page should say\n" + expected.join("\n"));
      const { answer, status } = await chooseQuiz(page, [file]);
      const lines = answer.messages.map((m) => m.line);
      check(JSON.stringify(lines) === JSON.stringify(expected), what + ": the page says\n" +
        lines.join("\n") + "\nthe tool says\n" + expected.join("\n"));
      const panel = await page.evaluate(() => ({
        open: !document.getElementById("pack-panel").hidden,
        actions: !document.getElementById("quiz-actions").hidden,
        first: document.querySelector("#quiz-messages li")?.dataset.severity,
        firstInSight: (() => {
          const item = document.querySelector("#quiz-messages li");
          const box = document.getElementById("pack-panel").getBoundingClientRect();
          const at = item && item.getBoundingClientRect();
          return !!at && at.top >= box.top && at.bottom <= box.bottom;
        })(),
      }));
      check(panel.firstInSight, what + ": the first message is out of sight");
      if (expect === "waits") {
        check(status.key === "quiz.waiting" && panel.open && panel.actions &&
          answer.messages.some((m) => m.severity === "warning") && panel.first === "warning",
        what + ": did not wait: " + JSON.stringify({ status, panel }));
        await waitForScreen(page, shown(FIRST_NAME_PROMPT), 1, what + ": the game as it was");
      } else if (expect === "stops") {
        check(status.key === "quiz.errors" && panel.open && !panel.actions &&
          panel.first === "error", what + ": " + JSON.stringify({ status, panel }));
        await waitForScreen(page, shown(FIRST_NAME_PROMPT), 1, what + ": the game as it was");
      } else {
        await playChecked(page, lines.length);
        // The bar names the button that opens the panel again, with all it had.
        const bar = await packStatus(page, "pack.playingWithMessages");
        check(bar.args.button.key === "bar.ownPack", what + ": the bar names " +
          JSON.stringify(bar.args.button));
        await page.click("#own-pack");
        const again = await page.evaluate(() => ({
          status: document.getElementById("quiz-status").dataset.text,
          actions: !document.getElementById("quiz-actions").hidden,
          listed: document.querySelectorAll("#quiz-messages li").length,
        }));
        check(again.status === "quiz.ready" && again.actions && again.listed === lines.length,
          what + ": after play the panel holds " + JSON.stringify(again));
        // "3-Apr" in a Hebrew note: the DOM's text is the tool's line, and on the screen its
        // 3 stands left of its A, as typed.
        const piece = await page.evaluate(() => {
          const bdi = [...document.querySelectorAll("#quiz-messages li bdi")]
            .find((element) => element.textContent === "3-Apr");
          if (!bdi) return null;
          const left = (offset) => {
            const range = document.createRange();
            range.setStart(bdi.firstChild, offset);
            range.setEnd(bdi.firstChild, offset + 1);
            return range.getBoundingClientRect().left;
          };
          return { line: bdi.closest("li").textContent, three: left(0), a: left(2) };
        });
        check(piece !== null && lines.includes(piece.line) && piece.three < piece.a,
          what + ": \"3-Apr\" is not isolated: " + JSON.stringify(piece));
        await page.click("#own-pack");
        await press(page, ["2"]);
        await waitForScreen(page, shown(FIRST_NAME_PROMPT), 10, "the first name prompt again");
      }
    }
    // The quiz that waits, saved for the class, plays there at once: the teacher decided when
    // she saved it. In the page it plays with one click.
    const waiting = path.join(work, PAGE_CASES[0].name);
    const { status } = await chooseQuiz(page, [waiting]);
    await page.click("#quiz-save");
    const saved = await downloaded(page, 0);
    fs.writeFileSync(path.join(work, saved.file), saved.bytes);
    const classPage = await page.browser().newPage();
    classPage.himurPalette = reference.palette;
    await classPage.goto("file://" + path.join(work, encodeURIComponent(saved.file)));
    await waitForScreen(classPage, shown(COUNT_QUESTION), 10, "the class file's game at once");
    await packStatus(classPage, "class.playing");
    await classPage.close();
    await playAnyway(page, "the dated quiz", status);
    await waitForScreen(page, shown(COUNT_QUESTION), 10, "the game afresh on the dated quiz");
    fs.rmSync(work, { recursive: true });
  },

  // The tool's code works beside the page: while a large pack is checked the page answers (a
  // click on the language switch changes the page's language before the check is over), the
  // check can be cancelled, and the next choice is checked afresh and plays.
  async check_leaves_the_page_answering_and_can_be_cancelled(page) {
    const files = smallPack();
    const filler = Buffer.alloc(40 << 20, "x");
    for (let at = 1000; at < filler.length; at += 1002) filler.write("\r\n", at);
    const big = { ...files, "a.dat": Buffer.concat([files["a.dat"], filler]) };
    const folder = writePack({ "big.zip": zipOf(big, "big"), "small.zip": zipOf(files, "small") });
    await page.click("#own-pack");
    const language = await page.evaluate(() => document.documentElement.lang);
    await (await page.$("#pack-files")).uploadFile(path.join(folder, "big.zip"));
    await page.waitForFunction(() =>
      document.getElementById("quiz-status").dataset.state === "reading", { timeout: 10000 });
    await page.click("#language");
    const during = await page.evaluate(() => ({ lang: document.documentElement.lang,
      state: document.getElementById("quiz-status").dataset.state,
      cancel: !document.getElementById("quiz-cancel").hidden }));
    check(during.lang !== language && during.state === "reading" && during.cancel,
      "the page while checking: " + JSON.stringify(during));
    await page.click("#quiz-cancel");
    const status = await packStatus(page, "quiz.cancelled", "quiz-status");
    check(status.args.name === "big.zip", "the cancelled status: " + JSON.stringify(status));
    check(await page.$eval("#quiz-cancel", (button) => button.hidden), "cancel still shown");
    const { answer, status: next } = await chooseQuiz(page, [path.join(folder, "small.zip")]);
    check(answer && answer.status === 0, "the next choice: " + JSON.stringify(answer));
    if (answer.warnings > 0) await playAnyway(page, "the next choice", next);
    await playChecked(page, answer.messages.length);
    fs.rmSync(folder, { recursive: true });
  },

  // A check that passes its 30 s is ended with a message that says so, and the next choice
  // gets the authoring code afresh. The page's clock is hurried for the test: its 30 s timer
  // runs out after 50 ms, while the large pack's check takes longer.
  async check_past_its_time_is_ended(page) {
    const files = smallPack();
    const filler = Buffer.alloc(40 << 20, "x");
    for (let at = 1000; at < filler.length; at += 1002) filler.write("\r\n", at);
    const big = { ...files, "a.dat": Buffer.concat([files["a.dat"], filler]) };
    const folder = writePack({ "big.zip": zipOf(big, "big"), "small.zip": zipOf(files, "small") });
    await page.evaluate(() => {
      window.originalSetTimeout = window.setTimeout;
      window.setTimeout = (work, ms, ...args) =>
        window.originalSetTimeout(work, ms === 30000 ? 50 : ms, ...args);
    });
    await page.click("#own-pack");
    await (await page.$("#pack-files")).uploadFile(path.join(folder, "big.zip"));
    const status = await packStatus(page, "quiz.tooLong", "quiz-status");
    check(status.args.name === "big.zip" && status.args.seconds === 30,
      "the status of the check past its time: " + JSON.stringify(status));
    await page.evaluate(() => { window.setTimeout = window.originalSetTimeout; });
    const { answer, status: next } = await chooseQuiz(page, [path.join(folder, "small.zip")]);
    check(answer && answer.status === 0, "the next choice: " + JSON.stringify(answer));
    if (answer.warnings > 0) await playAnyway(page, "the next choice", next);
    await playChecked(page, answer.messages.length);
    fs.rmSync(folder, { recursive: true });
  },

  // A zip of folders 2,000 deep, a file in each: the entries deeper than a quiz lies are passed
  // over, the rest checked to an answer, and the game goes on.
  async deep_folders_are_answered(page) {
    const files = {};
    for (let depth = 0; depth < 2000; ++depth) {
      files["subjects/" + "d/".repeat(depth) + "q.txt"] = Buffer.from("1) ?\n= !\n");
    }
    files["subjects/a.txt"] = Buffer.from("title: a\n1) q?\n= b\n");
    const folder = writePack({ "deep.zip": zipOf(files, "deep") });
    const { answer } = await chooseQuiz(page, [path.join(folder, "deep.zip")]);
    check(answer !== null && answer.status === 1, "the deep zip: " + JSON.stringify(answer));
    // The entries deeper than a quiz lies, counted in one note before the check's messages.
    check(answer.messages[0].severity === "note" && answer.messages[0].line.includes("1986"),
      "the note of the deep zip: " + JSON.stringify(answer.messages[0]));
    await waitForScreen(page, shown(COUNT_QUESTION), 1, "the player-count question still");
    fs.rmSync(folder, { recursive: true });
  },

  // A file whose name holds bidi controls is named with them escaped, as the tool writes them,
  // wherever the page shows it: no control of the name is left to turn the page's words.
  async names_with_bidi_controls_are_escaped(page) {
    const controls = ["\u202E", "\u202D", "\u2066", "\u2069", "\u200F", "\u061C"];
    const escaped = ["\\xE2\\x80\\xAE", "\\xE2\\x80\\xAD", "\\xE2\\x81\\xA6",
      "\\xE2\\x81\\xA9", "\\xE2\\x80\\x8F", "\\xD8\\x9C"];
    const files = smallPack();
    for (let i = 0; i < controls.length; ++i) {
      const name = "evil" + controls[i] + "xcs" + i + ".zip";
      const folder = writePack({ [name]: zipOf(files, "pack") });
      const { answer } = await chooseQuiz(page, [path.join(folder, name)]);
      check(answer && answer.status === 0, name + ": " + JSON.stringify(answer));
      const shown = await page.evaluate(() => [document.getElementById("quiz-status").textContent,
        ...Array.from(document.querySelectorAll("#pack-status, #bar"), (e) => e.textContent)]);
      for (const text of shown) {
        // The isolates the page sets around a name, and nothing else.
        const raw = text.replace(/\u2068([^\u2068\u2069]*)\u2069/g, "$1");
        check(!/[\u061C\u200E\u200F\u202A-\u202E\u2066-\u2069]/.test(raw),
          JSON.stringify(name) + " is shown raw: " + JSON.stringify(text));
      }
      check(shown[0].includes("evil" + escaped[i] + "xcs" + i + ".zip"),
        JSON.stringify(name) + " is not shown escaped: " + JSON.stringify(shown[0]));
      fs.rmSync(folder, { recursive: true });
    }
  },
};

// Choosing a folder for an <input webkitdirectory> needs the DevTools protocol (WebDriver BiDi
// sets files only), so that case runs in Chromium alone.
const ONLY_IN = { source_folder_chosen: ["chromium"] };

runCaseScript({ cases: CASES, caseName, browserName, indexPath, onlyIn: ONLY_IN,
  prepare: () => (reference = desktopReference(screensTool, writePack(smallPack()))) });
