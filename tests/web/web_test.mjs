// The browser edition in headless Chromium or Firefox, opened from file://: registration, a
// right answer, a time-out to the winner, Esc and play again, a break, a content error, own
// packs (.dat files, a folder and a .zip), a pack of two subjects whose questions have their
// own wrong answers, which keys the page keeps from the browser, full
// screen, the screen's scale, the timer in a hidden tab, on-screen keys, the leave-page
// prompt, the page's controls from the keyboard, the page in Hebrew and in English, a quiz's
// longer answer time and none, settings chosen before play, and the game's results
// downloaded at its end.
//   node web_test.mjs CASE chromium|firefox INDEX_HTML EXPECTED_SCREENS_TOOL
//   node web_test.mjs --list      (BROWSER.CASE for every case in every browser it runs in)
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import {
  check, contentLines, decodePng, desktopReference, downloaded, launchBrowser, nameKeys, observed,
  openPage, packStatus, packWithSubfolder, playOwnPack, playWhenChecked, press, readScreen,
  runCaseScript, screenMismatch, showKeySet, smallPack, sleep, stakeKeys,
  textShown, unzipped, waitForScreen, writeFiles, writePack, zipOf, WIDTH,
} from "./browser_support.mjs";

const [caseName, browserName, indexPath, tool] = process.argv.slice(2);

const COUNT_QUESTION = [500, 180, "?שי םינקחש המכ", "the player-count question"];
const PLAY_AGAIN_PROMPT = [400, 200, "(ל/כ) ?קחשמ דוע קחשל הצור התא םאה", "the play-again prompt"];
const RIGHT_REMARK = [320, 360, "!ןוכנ", "the remark for a right answer"];
const TIME_REMARK = [348, 360, "!םייתסה ןמזה", "the remark for a time-out"];
const BAR_Y = 404; // a row through the answer bar, whose last columns are 479 and 480
const TWO_PLAYERS = nameKeys(["t", "c"]); // alef and bet

const pack = smallPack();
let reference = null; // the desktop game's screens, made before a case runs

function shown([x, y, text, what]) {
  return textShown(reference.font, x, y, text, what);
}

function sameAsDesktop(name) {
  return (screen) => screenMismatch(screen, reference.screens[name]);
}

function barShown(screen) {
  const ends = [screen[BAR_Y * WIDTH + 479], screen[BAR_Y * WIDTH + 480]];
  return ends[0] === 3 && ends[1] === 4 ? null : "the answer bar's ends are colours " + ends;
}

// The first subject's odds, "1:k" right-aligned at (200, 80).
function oddsOffered(screen) {
  const shownOdds = [1, 2, 3].filter((k) => shown([200, 80, "1:" + k, "odds"])(screen) === null);
  return shownOdds.length === 1 ? null : "no odds shown for the first subject";
}

async function ended(page, status) {
  await page.waitForFunction(() => document.body.dataset.state === "ended", { timeout: 20000 });
  const ends = (await observed(page)).ends;
  check(ends.length === 1 && ends[0].status === status, "ends: " + JSON.stringify(ends));
  check(await page.$eval("#ended", (e) => !e.hidden), "the exit panel is hidden");
  return ends[0];
}

// The row whose answer is the right one: its answer's number matches the question's.
function rightRow(screen) {
  const cell = (x, y) => {
    const pixels = [];
    for (let row = 0; row < 8; ++row) {
      const start = (y + row) * WIDTH + x;
      pixels.push(...screen.subarray(start, start + 8));
    }
    return pixels.join(",");
  };
  const question = cell(560, 60); // the question's number, "?N" right-aligned at 600
  for (let row = 1; row <= 4; ++row) {
    if (cell(444, 60 + 20 * row) === question) return row; // "N ... .row" right-aligned at 516
  }
  return null;
}

// Waits for the question with its answer bar (`what`); the row of its right answer.
async function rightRowShown(page, what) {
  let row = null;
  await waitForScreen(page, (screen) => {
    if (barShown(screen) !== null) return barShown(screen);
    row = rightRow(screen);
    return row === null ? "no right answer on screen" : null;
  }, 15, what);
  return row;
}

// Two players register, alef stakes 5 on the first subject and gives the right answer of the
// small pack's question (`what`), and its remark follows.
async function answerRightly(page, what) {
  await press(page, [...TWO_PLAYERS, ...stakeKeys(5), "1"]);
  const row = await rightRowShown(page, what);
  await press(page, [String(row)]);
  await waitForScreen(page, shown(RIGHT_REMARK), 10, "the remark for a right answer");
}

// A quiz whose settings.dat sets the answer time `time`: `waitMs` into the question, the
// steps blanked lie in `[fewest, most]` and the label stands; the right answer then counts.
async function playWithAnswerTime(page, time, waitMs, [fewest, most]) {
  const files = { ...pack, "settings.dat": contentLines(1, "time", time) };
  await withPackFiles(files, false, (chosen) => playOwnPack(page, chosen));
  await waitForScreen(page, shown(COUNT_QUESTION), 10, "the player-count question");
  await press(page, [...TWO_PLAYERS, ...stakeKeys(5), "1"]);
  const row = await rightRowShown(page, "the question");
  await sleep(waitMs);
  const screen = await readScreen(page);
  const steps = stepsDone(screen);
  check(steps >= fewest && steps <= most, steps + " steps after " + waitMs + " ms");
  check(shown([514, 400, ":ןמז", "the time label"])(screen) === null, "the label is gone");
  await press(page, [String(row)]);
  await waitForScreen(page, shown(RIGHT_REMARK), 10, "the remark for a right answer");
}

// The rows of each sheet of an XLSX file the tool wrote, each row its cells' texts by column.
function xlsxSheets(bytes) {
  const files = unzipped(bytes);
  const unescape = (text) => text.replace(/&lt;/g, "<").replace(/&gt;/g, ">")
    .replace(/&quot;/g, "\"").replace(/&apos;/g, "'").replace(/&amp;/g, "&");
  const sheets = [];
  for (let n = 1; files["xl/worksheets/sheet" + n + ".xml"]; ++n) {
    const xml = files["xl/worksheets/sheet" + n + ".xml"].toString();
    const rows = [];
    for (const [, row] of xml.matchAll(/<row[^>]*>(.*?)<\/row>/g)) {
      const cells = [];
      for (const [, column, value, text] of
        row.matchAll(/<c r="([A-Z]+)\d+"[^>]*>(?:<v>(.*?)<\/v>|<is><t[^>]*>(.*?)<\/t><\/is>)<\/c>/g)) {
        cells[column.charCodeAt(0) - 65] = unescape(value ?? text);
      }
      rows.push(Array.from(cells, (cell) => cell ?? ""));
    }
    sheets.push(rows);
  }
  return sheets;
}

// The answer timer's steps done: the columns blanked from x 330 (the bar's own black
// columns at 332 + 16k count with the blanked ones before them).
function stepsDone(screen) {
  let x = 330;
  while (x < 480 && screen[BAR_Y * WIDTH + x] === 0) ++x;
  return x - 330;
}

// The screen after the next paint: what a player sees on coming back to the tab.
async function nextPaint(page) {
  const before = await page.evaluate(() => himurObserved.lastPaintMs);
  await page.waitForFunction((p) => himurObserved.lastPaintMs !== p, { timeout: 5000 }, before);
  return readScreen(page);
}

// Taps the shown on-screen key that stands for the physical key `code`, at its middle.
async function tap(page, code) {
  const at = await page.evaluate((c) => {
    const key = [...document.querySelectorAll('#keys button[data-code="' + c + '"]')]
      .find((b) => b.offsetParent !== null);
    if (!key) return null;
    const box = key.getBoundingClientRect();
    return [box.left + box.width / 2, box.top + box.height / 2];
  }, code);
  check(at !== null, "no on-screen key " + code + " is shown");
  await page.touchscreen.tap(at[0], at[1]);
}

// The access key of the control `selector` in the page's language, as its accesskey says.
async function controlsAccessKey(page, selector) {
  return accessKey(page, await page.$eval(selector, (control) => control.accessKey));
}

// Alt and the key of a Latin letter.
async function accessKey(page, letter) {
  await page.keyboard.down("Alt");
  await page.keyboard.press("Key" + letter.toUpperCase());
  await page.keyboard.up("Alt");
}

// The page's language as the page shows it: the document's language, direction and title,
// and the texts of a few controls by their ids.
async function pageTexts(page) {
  return page.evaluate(() => {
    const texts = { lang: document.documentElement.lang, dir: document.documentElement.dir,
      title: document.title, languageOfSwitch: document.getElementById("language").lang };
    for (const id of ["full-screen", "own-pack", "mute", "language", "play-again", "pack-status"]) {
      texts[id] = document.getElementById(id).textContent.replace(/[\u2066-\u2069]/g, "");
    }
    return texts;
  });
}

async function expectTexts(page, expected, when) {
  const texts = await pageTexts(page);
  for (const [what, text] of Object.entries(expected)) {
    check(texts[what] === text, when + ": " + what + " is " + JSON.stringify(texts[what]) +
      ", not " + JSON.stringify(text));
  }
}

const HEBREW = { lang: "he", dir: "rtl", title: "הימור", languageOfSwitch: "en",
  "full-screen": "מסך מלא", "own-pack": "חידון משלכם", language: "English",
  "play-again": "לשחק שוב" };
const ENGLISH = { lang: "en", dir: "ltr", title: "Himur", languageOfSwitch: "he",
  "full-screen": "Full screen", "own-pack": "Your own quiz", language: "עברית",
  "play-again": "Play again" };

// Where the game's screen lies in its room and where the shown on-screen keys lie.
async function stageLayout(page) {
  return page.evaluate(() => {
    const room = document.getElementById("room").getBoundingClientRect();
    const screen = document.getElementById("screen").getBoundingClientRect();
    const keys = [...document.querySelectorAll("#keys button")].filter((b) => b.offsetParent)
      .map((b) => [b.dataset.code, Math.round(b.getBoundingClientRect().left),
        Math.round(b.getBoundingClientRect().top)]);
    return { room: [room.width, room.height], keys,
      screen: [screen.left - room.left, screen.top - room.top, screen.width, screen.height] };
  });
}

async function withPackFiles(files, asZip, run) {
  const folder = writePack(files);
  const chosen = asZip
    ? [path.join(folder, "pack.zip")]
    : Object.keys(files).map((name) => path.join(folder, name));
  if (asZip) fs.writeFileSync(chosen[0], zipOf(files, "my-pack"));
  await run(chosen);
  fs.rmSync(folder, { recursive: true });
}

// Two subjects of the small pack, every question with three wrong answers of its own in
// wrong.dat: "a1", "b1", "c1" for question 1 of each file.
function twoSubjectsWithOwnAnswers() {
  const files = { ...pack };
  delete files["c.dat"];
  delete files["d.dat"];
  files["subject.dat"] = contentLines(2, "a.dat", "היירוטסיה", "b.dat", "עדמ");
  const records = [];
  for (const file of ["a.dat", "b.dat"]) {
    for (let k = 1; k <= 4; ++k) {
      for (const letter of ["a", "b", "c"]) records.push(file, k, letter + k);
    }
  }
  files["wrong.dat"] = contentLines(records.length / 3, ...records);
  return files;
}

const CASES = {
  // The screens that no draw decides are the desktop build's, pixel for pixel.
  async same_screens_as_desktop(page) {
    await waitForScreen(page, sameAsDesktop("start"), 10, "the start screen");
    await press(page, ["2", "t", "Enter", "c"]);
    await waitForScreen(page, sameAsDesktop("names"), 10, "registration with typed names");
    await press(page, ["Enter"]);
    await waitForScreen(page, sameAsDesktop("stake"), 10, "the stake prompt");
  },

  async right_answer(page) {
    await withPackFiles(pack, false, (files) => playOwnPack(page, files));
    // The panel gets out of the game's way; its message stays in the bar.
    check(await page.$eval("#pack-panel", (panel) => panel.hidden), "the pack panel stays open");
    await waitForScreen(page, shown(COUNT_QUESTION), 10, "the player-count question");
    await answerRightly(page, "the question with its answers");
  },

  // Alef stakes everything and lets the time run out: bet is left, the winner, with tones.
  async time_out_to_winner(page) {
    await withPackFiles(pack, true, (files) => playOwnPack(page, files));
    await waitForScreen(page, shown(COUNT_QUESTION), 10, "the player-count question");
    await press(page, [...TWO_PLAYERS, ...stakeKeys(1000), "1"]);
    await waitForScreen(page, barShown, 15, "the answer bar");
    const barAt = Date.now();
    await waitForScreen(page, shown(TIME_REMARK), 30, "the remark for a time-out");
    console.log("timer: " + ((Date.now() - barAt) / 1000).toFixed(2) + " s");
    await page.waitForFunction(() => himurObserved.tones.some((t) => t.hz === 500),
      { timeout: 15000 });
    await waitForScreen(page, sameAsDesktop("winner"), 5, "the winner screen");
    await waitForScreen(page, sameAsDesktop("play_again"), 20, "the play-again prompt");
    const toneEvents = (await observed(page)).tones;
    // Headless Firefox, with no sound device here, keeps every audio context suspended.
    if (browserName === "chromium") {
      const silent = toneEvents.filter((t) => t.hz !== 0 && t.audioState !== "running");
      check(silent.length === 0, "tones without running audio: " + JSON.stringify(silent));
    }
    const tones = toneEvents.map((t) => t.hz);
    const sounded = tones.filter((hz, i) => hz !== 0 && hz !== tones[i - 1]);
    check(JSON.stringify(sounded) === "[500,1000,5000,10000]", "tones: " + tones);
    check(tones[tones.length - 1] === 0, "the tone still sounds: " + tones);
    await press(page, ["k"]);
    await ended(page, 0);
  },

  async esc_and_play_again(page) {
    await waitForScreen(page, shown(COUNT_QUESTION), 10, "the player-count question");
    await press(page, [...TWO_PLAYERS, "Escape"]);
    await waitForScreen(page, shown(PLAY_AGAIN_PROMPT), 10, "the play-again prompt after Esc");
    await press(page, ["f"]);
    await waitForScreen(page, shown(COUNT_QUESTION), 10, "a new game after f");
    await press(page, ["Escape"]);
    await waitForScreen(page, shown(PLAY_AGAIN_PROMPT), 10, "the play-again prompt");
    await press(page, ["j"]);
    const end = await ended(page, 0);
    check(end.out === "" && end.err === "", "reports: " + JSON.stringify(end));
    // The last screen stays; "Play again" starts the program afresh.
    await waitForScreen(page, shown(PLAY_AGAIN_PROMPT), 1, "the last screen");
    await page.click("#play-again");
    await waitForScreen(page, shown(COUNT_QUESTION), 10, "the program started afresh");
    check(await page.$eval("#ended", (e) => e.hidden), "the exit panel still shows");
    check(await page.evaluate(() => document.body.dataset.state === "running"), "not running");
  },

  // A quiz's answer time in the page: with a longer time the bar has blanked fewer steps after
  // ten seconds than the game's own time blanks (about 91), and with none it stays full past
  // the game's sixteen seconds; the label stays and the answer still counts.
  async quiz_longer_answer_time(page) {
    await playWithAnswerTime(page, 40, 10000, [20, 40]);
  },
  async quiz_without_answer_time(page) {
    await playWithAnswerTime(page, 0, 18000, [0, 0]);
  },

  // Settings chosen in the page before play: the form shows the quiz's (the game's own for a
  // pack without settings); a wrong value is the tool's error and nothing starts; no answer
  // time then plays with the bar full past sixteen seconds.
  async settings_chosen_before_play(page) {
    await withPackFiles(pack, false, (files) => playOwnPack(page, files));
    await page.click("#own-pack");
    check(await page.$eval("#setting-time", (i) => i.value) === "16", "the form's time");
    const setTime = (value) => page.$eval("#setting-time", (input, v) => { input.value = v; },
      value);
    await setTime("5");
    await page.click("#quiz-play");
    await page.waitForFunction(() => document.getElementById("quiz-status").dataset.state ===
      "errors", { timeout: 10000 });
    const messages = await page.$$eval("#quiz-messages li", (items) =>
      items.map((item) => item.textContent));
    check(messages.length === 1 && messages[0].includes("\"5\""),
      "messages: " + JSON.stringify(messages));
    await setTime("none");
    await page.click("#quiz-play");
    await waitForScreen(page, shown(COUNT_QUESTION), 10, "the player-count question");
    await press(page, [...TWO_PLAYERS, ...stakeKeys(5), "1"]);
    const row = await rightRowShown(page, "the question");
    await sleep(18000);
    check(stepsDone(await readScreen(page)) === 0, "the bar shrank without an answer time");
    await press(page, [String(row)]);
    await waitForScreen(page, shown(RIGHT_REMARK), 10, "the remark for a right answer");
    const played = await page.evaluate(() => himurObserved.playedPack());
    check(JSON.stringify(played).includes("settings.dat"), "the pack played has no settings.dat");
  },

  // Settings chosen in the form and never played are carried by the downloads all the same:
  // the game's files hold the quiz's settings.dat with the chosen answer time.
  async settings_chosen_are_downloaded_without_play(page) {
    await withPackFiles(pack, false, (files) => playOwnPack(page, files));
    await page.click("#own-pack");
    await page.$eval("#setting-time", (input) => { input.value = "none"; });
    await page.click("#quiz-zip");
    const files = unzipped((await downloaded(page, 0)).bytes);
    const name = Object.keys(files).find((file) => file.endsWith("settings.dat"));
    check(name !== undefined, "the game's files without settings.dat: " +
      Object.keys(files).join(", "));
    check(/(^|\r\n)time\r\n0\r\n/.test(files[name].toString("latin1")),
      "settings.dat without the chosen time: " + JSON.stringify(files[name].toString("latin1")));
  },

  // What the class knew: a right answer, then Esc at the next stake; the bar offers the
  // game's results, a spreadsheet of that turn as it was played and of its question, and
  // keeps nothing once it is downloaded.
  async results_download_is_the_turns_played(page) {
    await withPackFiles(pack, false, (files) => playOwnPack(page, files));
    await waitForScreen(page, shown(COUNT_QUESTION), 10, "the player-count question");
    check(await page.$eval("#results", (b) => b.hidden), "results offered before a game ended");
    await press(page, [...TWO_PLAYERS, ...stakeKeys(5)]);
    await waitForScreen(page, oddsOffered, 10, "the subject offer");
    const screen = await readScreen(page);
    const odds = [1, 2, 3].find((k) => shown([200, 80, "1:" + k, "odds"])(screen) === null);
    await press(page, ["1"]);
    const row = await rightRowShown(page, "the question");
    await press(page, [String(row), "Escape"]);
    await waitForScreen(page, shown(PLAY_AGAIN_PROMPT), 15, "the play-again prompt after Esc");
    await page.waitForFunction(() => !document.getElementById("results").hidden,
      { timeout: 10000 });
    await page.click("#results");
    const got = await downloaded(page, 0);
    check(got.file === "תוצאות המשחק.xlsx", "the results are called " + got.file);
    const [turns, questions] = xlsxSheets(got.bytes);
    // The subject in the offer's first row is drawn at random: one of the pack's four.
    const topic = turns[1] && turns[1][2];
    check(["היסטורייה", "מדע", "תרבות", "ספורט"].includes(topic), "the topic " + topic);
    const expectTurns = [
      ["תור", "שחקן", "נושא", "יחס", "הימור", "שאלה", "התשובה שניתנה", "תוצאה", "היתרה אחרי התור"],
      ["1", "א", topic, "1:" + odds, "5", "שאלה " + odds + "?", "תשובה " + odds, "נכון",
        String(1000 + 5 * odds)],
    ];
    check(JSON.stringify(turns) === JSON.stringify(expectTurns), "turns: " + JSON.stringify(turns));
    const expectQuestions = [["שאלה", "נושא", "כמה פעמים נשאלה", "כמה פעמים נענתה נכון"],
      ["שאלה " + odds + "?", topic, "1", "1"]];
    check(JSON.stringify(questions) === JSON.stringify(expectQuestions),
      "questions: " + JSON.stringify(questions));
    check(await page.$eval("#results", (b) => b.hidden), "the results are still offered");
  },

  async break_at_prompt(page) {
    await waitForScreen(page, shown(COUNT_QUESTION), 10, "the player-count question");
    await page.keyboard.down("Control");
    await page.keyboard.press("Pause");
    await page.keyboard.up("Control");
    const end = await ended(page, 255);
    check(end.out === "^C", "standard output: " + JSON.stringify(end.out));
    const words = await page.$eval("#ended-words", (e) => e.dataset.text);
    check(words === "end.break", "the exit panel says " + words);
  },

  // A pack that the game cannot read, kept by the browser from before the page checked the
  // packs it plays, ends the program with the game's report.
  async content_error(page) {
    const files = { ...pack };
    delete files["subject.dat"];
    await page.evaluate((stored) => localStorage.setItem("himur.pack", stored), JSON.stringify({
      name: "old-pack", files: Object.entries(files).map(([name, bytes]) =>
        ({ name, data: Buffer.from(bytes).toString("base64") })) }));
    await page.reload();
    await waitForScreen(page, shown(COUNT_QUESTION), 10, "the player-count question");
    await press(page, [...TWO_PLAYERS, ...stakeKeys(5)]);
    const end = await ended(page, 2);
    check(/^Runtime error 002 at [0-9A-F]{4}:[0-9A-F]{4}\.$/.test(end.out), "report: " + end.out);
    check(/subject\.dat/.test(end.err), "the plain line: " + end.err);
    const report = await page.$eval("#ended-report", (e) => e.textContent);
    check(report.includes(end.out) && report.includes(end.err), "the page shows: " + report);
    const screen = await readScreen(page);
    check(screen[WIDTH + 1] === 1, "the last screen is gone: pixel (1, 1) is " + screen[WIDTH + 1]);
  },

  // A fault of the program (here an access out of its memory) keeps the last screen and says
  // what happened; "Play again" loads the page afresh.
  async program_fault_shows_the_end_panel(page) {
    await waitForScreen(page, shown(COUNT_QUESTION), 10, "the player-count question");
    await page.evaluate(() => setTimeout(() => Module._himur_web_key(-64, 30, 0, 0, 0, 0, 0, 0, 0)));
    await page.waitForFunction(() => document.body.dataset.state === "faulted", { timeout: 5000 });
    const words = await page.$eval("#ended-words", (e) => [e.dataset.text, e.textContent]);
    check(words[0] === "end.fault" && /RuntimeError/.test(words[1]), "the panel says " + words);
    await waitForScreen(page, shown(COUNT_QUESTION), 1, "the last screen");
    await Promise.all([page.waitForNavigation({ timeout: 10000 }), page.click("#play-again")]);
    await waitForScreen(page, shown(COUNT_QUESTION), 10, "the page loaded afresh");
    check((await observed(page)).ends.length === 0, "the fresh page remembers an end");
  },

  // A chosen pack the game cannot read is refused before the game starts on it, with the
  // check's error naming the file; the game goes on where it was.
  async pack_with_an_error_is_refused(page) {
    const files = { ...pack };
    delete files["subject.dat"];
    await waitForScreen(page, shown(COUNT_QUESTION), 10, "the player-count question");
    await press(page, ["2"]);
    let status = null;
    await withPackFiles(files, false, async (chosen) => {
      await page.click("#own-pack");
      await (await page.$("#pack-files")).uploadFile(...chosen);
      status = await packStatus(page, /^quiz\.(errors|ready)$/, "quiz-status");
    });
    check(status.key === "quiz.errors" && status.args.errors.args.count === 1,
      "the quiz status: " + JSON.stringify(status));
    const messages = await page.$$eval("#quiz-messages li", (items) =>
      items.map((item) => item.dataset.severity + " " + item.textContent));
    check(messages.length === 1 && /^error pack\/subject\.dat: /.test(messages[0]),
      "the messages: " + JSON.stringify(messages));
    await waitForScreen(page, shown([500, 200, "?ךמש המ :1 ןקחש", "the first name prompt"]), 1,
      "the game where it was");
    check((await observed(page)).ends.length === 0, "the game ended");
    check(await page.$eval("#pack-status", (s) => s.textContent === ""), "a pack is playing");
  },

  // A chosen folder gives its pack with the folders inside it, as the desktop reads it: the
  // question files in questions/ are played.
  async folder_pack(page) {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), "himur-folder-"));
    writeFiles(path.join(folder, "my-pack"), packWithSubfolder());
    await page.click("#own-pack");
    await (await page.$("#pack-folder")).uploadFile(path.join(folder, "my-pack"));
    const status = await playWhenChecked(page);
    check(status.args.name === "my-pack", "the pack status: " + JSON.stringify(status));
    await waitForScreen(page, shown(COUNT_QUESTION), 10, "the player-count question");
    await answerRightly(page, "the question from questions/");
    fs.rmSync(folder, { recursive: true });
  },

  // Two titles: the offer has their two rows, keys 3 and 4 are passed over, row 2 is chosen,
  // and its question shows its right answer and its three own wrong answers.
  async own_answers_and_two_subjects(page) {
    await withPackFiles(twoSubjectsWithOwnAnswers(), false, (files) => playOwnPack(page, files));
    await waitForScreen(page, shown(COUNT_QUESTION), 10, "the player-count question");
    await press(page, [...TWO_PLAYERS, ...stakeKeys(5)]);
    const titles = ["היירוטסיה", "עדמ"];
    let order = null;
    await waitForScreen(page, (screen) => {
      for (const candidate of [titles, [...titles].reverse()]) {
        const rows = candidate.map((title, k) => shown([516, 80 + 20 * k, title + " ." + (k + 1),
          "row " + (k + 1)])(screen));
        if (rows.every((r) => r === null)) {
          order = candidate;
          // Rows 3 and 4, titles and odds, stay blank.
          for (let y = 120; y < 148; ++y) {
            for (let x = 12; x <= 600; ++x) {
              if (screen[y * WIDTH + x] !== 0) return "rows 3 and 4 are not blank at " + [x, y];
            }
          }
          return null;
        }
      }
      return "no offer of the two titles";
    }, 15, "an offer of two rows");
    await press(page, ["3", "4", "2"]);
    const heading = order[1];
    let question = 0;
    await waitForScreen(page, (screen) => {
      const title = shown([300 + 4 * heading.length, 40, heading, "the heading"])(screen);
      if (title !== null) return title;
      question = [1, 2, 3].find((k) => shown([600, 60, "?" + k + " הלאש", ""])(screen) === null);
      if (question === undefined) return "no question shown";
      const texts = [question + " הבושת", "a" + question, "b" + question, "c" + question];
      const unplaced = texts.filter((text) => ![1, 2, 3, 4].some((j) =>
        shown([516, 60 + 20 * j, text + " ." + j, ""])(screen) === null));
      return unplaced.length === 0 ? null : "not in a row: " + unplaced.join(", ");
    }, 15, "the question of row 2's subject with its own wrong answers");
  },

  // A file that is not a .zip, a zip or a choice without a quiz (a pack whose names lead out of
  // its folder is none), and a lone text file that is no spreadsheet, are said so; the game
  // goes on.
  async bad_pack_choices(page) {
    await waitForScreen(page, shown(COUNT_QUESTION), 10, "the player-count question");
    const folder = writePack({ "pack.zip": Buffer.from("no zip"), "notes.txt": Buffer.from("x"),
      "empty.zip": zipOf({ "notes.txt": Buffer.from("x") }, "empty"), "a.dat": pack["a.dat"],
      "outside.zip": zipOf(pack, "inside/../..") });
    await page.click("#own-pack");
    const input = await page.$("#pack-files");
    for (const [names, key, reason] of [[["pack.zip"], "pack.unreadable", "zip.notZip"],
                                        [["empty.zip"], "quiz.notFound", undefined],
                                        [["outside.zip"], "quiz.notFound", undefined],
                                        [["a.dat", "notes.txt"], "quiz.mixed", undefined],
                                        [["notes.txt"], "quiz.errors", undefined]]) {
      await input.uploadFile(...names.map((name) => path.join(folder, name)));
      const status = await packStatus(page, key, "quiz-status");
      check(status.args.reason?.key === reason, names + ": " + JSON.stringify(status));
    }
    const messages = await page.$$eval("#quiz-messages li", (items) => items.length);
    check(messages > 0, "the lone text file's errors are not listed");
    await sleep(200);
    await waitForScreen(page, shown(COUNT_QUESTION), 1, "the player-count question still");
    check((await observed(page)).ends.length === 0, "the game ended");
    check(await page.evaluate(() => document.body.dataset.state === "running"), "not running");
    fs.rmSync(folder, { recursive: true });
  },

  // A .zip from a stranger: an entry that declares more than the game reads, entries that
  // declare more than a pack holds in all, and an entry that inflates past the size it
  // declares are each refused with the reason, before any of it is held; the game goes on.
  async zip_entries_beyond_their_bounds(page) {
    await waitForScreen(page, shown(COUNT_QUESTION), 10, "the player-count question");
    const mebibyte = 1024 * 1024;
    const small = { "subject.dat": pack["subject.dat"] };
    const three = { "a.dat": Buffer.from("1"), "b.dat": Buffer.from("2"),
      "c.dat": Buffer.from("3") };
    const folder = writePack({
      "huge.zip": zipOf(small, "my-pack", { "subject.dat": 64 * mebibyte + 1 }),
      "many.zip": zipOf(three, "my-pack",
        { "a.dat": 60 * mebibyte, "b.dat": 60 * mebibyte, "c.dat": 60 * mebibyte }),
      "lying.zip": zipOf({ "subject.dat": Buffer.alloc(4 * mebibyte) }, "my-pack",
        { "subject.dat": 1000 }),
    });
    await page.click("#own-pack");
    const input = await page.$("#pack-files");
    const entry = "my-pack/subject.dat";
    for (const [name, reason, args] of [
      ["huge.zip", "zip.entryTooLarge", { name: entry, mebibytes: 64 }],
      ["many.zip", "zip.unpacksTooLarge", { mebibytes: 128 }],
      ["lying.zip", "zip.damagedEntry", { name: entry }],
    ]) {
      await input.uploadFile(path.join(folder, name));
      // Each reason differs from the one before, so the status is this file's once it names it.
      const status = await page.waitForFunction((key) => {
        const element = document.getElementById("quiz-status");
        const shown = JSON.parse(element.dataset.textArgs || "{}");
        return element.dataset.text === "pack.unreadable" && shown.reason?.key === key && shown;
      }, { timeout: 5000 }, reason).then((handle) => handle.jsonValue());
      check(JSON.stringify(status.reason.args) === JSON.stringify(args),
        name + ": " + JSON.stringify(status));
    }
    await sleep(200);
    await waitForScreen(page, shown(COUNT_QUESTION), 1, "the player-count question still");
    check((await observed(page)).ends.length === 0, "the game ended");
    fs.rmSync(folder, { recursive: true });
  },

  // A pack remembered in the browser is played after a reload until it is forgotten.
  async remembered_pack(page) {
    const ownTitleShown = (screen) => [1, 2, 3, 4].some((k) => ["היירוטסיה", "עדמ", "תוברת",
      "טרופס"].some((title) => shown([516, 60 + 20 * k, title + " ." + k, ""])(screen) === null));
    await page.click("#own-pack");
    await page.click("#remember");
    await withPackFiles(pack, false, (chosen) => playOwnPack(page, chosen));
    await page.reload();
    await packStatus(page, /^pack\.playingRemembered/);
    await waitForScreen(page, shown(COUNT_QUESTION), 10, "the player-count question");
    await press(page, [...TWO_PLAYERS, ...stakeKeys(5)]);
    await waitForScreen(page, (screen) => ownTitleShown(screen) ? null : "no title of the pack",
      10, "the remembered pack's subject offer");
    await page.click("#own-pack");
    await page.click("#forget");
    page.on("dialog", (dialog) => dialog.accept()); // leaving the running game
    await page.reload();
    await waitForScreen(page, shown(COUNT_QUESTION), 10, "the player-count question");
    await press(page, [...TWO_PLAYERS, ...stakeKeys(5)]);
    await waitForScreen(page, oddsOffered, 10, "the sample pack's subject offer");
    check(!ownTitleShown(await readScreen(page)), "the forgotten pack was played");
    check((await observed(page)).ends.length === 0, "the game ended");
  },

  // F11 and the button switch the game's stage to full screen, F11 back (the bar is then
  // out of sight).
  async full_screen(page) {
    await waitForScreen(page, shown(COUNT_QUESTION), 10, "the player-count question");
    const fullScreen = () => page.evaluate(() => document.fullscreenElement?.id ?? "none");
    for (const [toggle, want] of [["F11", "stage"], ["F11", "none"], ["button", "stage"],
                                  ["F11", "none"]]) {
      if (toggle === "F11") await press(page, ["F11"]);
      else await page.click("#full-screen");
      await page.waitForFunction((w) => (document.fullscreenElement?.id ?? "none") === w,
        { timeout: 5000 }, want).catch(() => {});
      check((await fullScreen()) === want, "after " + toggle + ": " + (await fullScreen()));
    }
    await waitForScreen(page, shown(COUNT_QUESTION), 1, "the player-count question still");
    // Esc in full screen: Chromium, with the keyboard locked, gives it to the game and stays
    // in full screen; Firefox leaves full screen and keeps Esc from the page.
    await page.click("#full-screen");
    await page.waitForFunction(() => document.fullscreenElement !== null, { timeout: 5000 });
    await press(page, ["Escape"]);
    if (browserName === "chromium") {
      await waitForScreen(page, shown(PLAY_AGAIN_PROMPT), 10, "the play-again prompt after Esc");
      check((await fullScreen()) === "stage", "Esc left full screen: " + (await fullScreen()));
    } else {
      await page.waitForFunction(() => document.fullscreenElement === null, { timeout: 5000 });
      await sleep(200);
      await waitForScreen(page, shown(COUNT_QUESTION), 1, "the count question after Esc");
    }
  },

  // Each game pixel is a square of whole device pixels where a whole factor fills at least
  // 85 % of what fitting would; elsewhere "sharp" fits the room and "exact pixels" keeps the
  // whole factor. The screen sits on whole device pixels inside the room, never cropped.
  async screen_fills_the_display(page) {
    const cases = [
      // CSS width, height, device pixel ratio, choice, what is expected: a whole factor or "fit"
      [1400, 1040, 1, "sharp", 2], [2000, 1500, 1, "sharp", 3], [1300, 900, 1, "sharp", "fit"],
      [1300, 900, 1, "exact pixels", 1], [1366, 768, 1, "sharp", "fit"],
      [1366, 768, 1, "exact pixels", 1], [1536, 730, 1.25, "sharp", "fit"],
      [1536, 730, 1.25, "exact pixels", 1], [1280, 650, 1.5, "sharp", "fit"],
      [1024, 820, 1.25, "sharp", 2], [1745, 1000, 1.1, "sharp", 2], [1247, 900, 1.1, "sharp", "fit"],
      [800, 550, 3, "sharp", 3], [915, 412, 2.625, "sharp", 2], [500, 400, 1, "exact pixels", "fit"],
    ];
    for (const [width, height, ratio, choice, expected] of cases) {
      const what = width + "x" + height + " at " + ratio + " (" + choice + ")";
      await page.select("#scaling", choice);
      await page.setViewport({ width, height, deviceScaleFactor: ratio });
      await page.waitForFunction((r) => Math.abs(devicePixelRatio - r) < 0.001 &&
        himurObserved.fit.ratio === devicePixelRatio, { timeout: 5000 }, ratio);
      await sleep(100); // the resize observer's refit
      const placed = await page.evaluate(() => {
        const box = (id) => document.getElementById(id).getBoundingClientRect().toJSON();
        const sharp = document.getElementById("sharp");
        return { screen: box("screen"), room: box("room"), sharp: box("sharp"),
          sharpShown: !sharp.hidden, sharpSize: [sharp.width, sharp.height],
          ratio: devicePixelRatio };
      });
      const device = (v) => v * placed.ratio;
      const whole = (v) => Math.abs(device(v) - Math.round(device(v))) < 0.05;
      const [w, h] = [device(placed.screen.width), device(placed.screen.height)];
      check(whole(placed.screen.left) && whole(placed.screen.top),
        what + ": the screen starts between device pixels at " + device(placed.screen.left) +
        ", " + device(placed.screen.top));
      const roomWidth = Math.floor(device(placed.room.right) + 0.01) -
        Math.ceil(device(placed.room.left) - 0.01);
      const roomHeight = Math.floor(device(placed.room.bottom) + 0.01) -
        Math.ceil(device(placed.room.top) - 0.01);
      const fitScale = Math.min(roomWidth / WIDTH, roomHeight / 480);
      const factor = Math.floor(fitScale);
      const wholeFills = factor >= 1 && (choice === "exact pixels" || factor >= 0.85 * fitScale);
      check(wholeFills === (expected !== "fit"), what + ": the table expects " + expected +
        " for a room of " + roomWidth + "x" + roomHeight + " device pixels");
      if (wholeFills) {
        check(Math.abs(w - WIDTH * expected) < 0.05 && Math.abs(h - 480 * expected) < 0.05,
          what + ": the screen is " + w + "x" + h + " device pixels, not " + expected + " times");
        check(!placed.sharpShown, what + ": the sharp canvas covers a whole-factor screen");
      } else {
        check(Math.abs(w - WIDTH * fitScale) <= 1 && Math.abs(h - 480 * fitScale) <= 1,
          what + ": the fitted screen is " + w + "x" + h + " device pixels, not " +
          WIDTH * fitScale + " wide");
        check(placed.sharpShown && placed.sharpSize[0] === Math.round(w) &&
          placed.sharpSize[1] === Math.round(h) &&
          JSON.stringify(placed.sharp) === JSON.stringify(placed.screen),
          what + ": the sharp canvas is not the fitted screen's device pixels: " +
          JSON.stringify(placed));
      }
      check(placed.screen.left >= placed.room.left - 0.01 &&
        placed.screen.right <= placed.room.right + 0.01 &&
        placed.screen.top >= placed.room.top - 0.01 &&
        placed.screen.bottom <= placed.room.bottom + 0.01, what + ": the screen is cropped");
    }
    // The choice is remembered.
    await page.reload();
    check(await page.$eval("#scaling", (s) => s.value) === "exact pixels", "the choice is lost");
    await waitForScreen(page, shown(COUNT_QUESTION), 10, "the player-count question");
  },

  // "Exact pixels" is exact at every common pixel ratio: in the browser's own picture of the
  // page each game pixel is a square of the whole factor's device pixels, all of the
  // canvas's colour for it.
  async exact_pixels_are_exact(page) {
    await waitForScreen(page, shown(COUNT_QUESTION), 10, "the player-count question");
    await page.select("#scaling", "exact pixels");
    for (const [width, height] of [[1280, 720], [1366, 768]]) {
      for (const ratio of [1, 1.25, 1.5, 1.75, 2, 3]) {
        const what = width + "x" + height + " at " + ratio;
        // Chromium's emulation changes the ratio alone without telling the page: a moment
        // at another size makes it fit again, as a zoom does.
        await page.setViewport({ width: width - 1, height, deviceScaleFactor: ratio });
        await page.setViewport({ width, height, deviceScaleFactor: ratio });
        await page.waitForFunction((r) => Math.abs(devicePixelRatio - r) < 0.001 &&
          himurObserved.fit.ratio === devicePixelRatio, { timeout: 5000 }, ratio);
        await sleep(100); // the resize observer's refit
        const placed = await page.evaluate(() => ({
          box: document.getElementById("screen").getBoundingClientRect().toJSON(),
          factor: himurObserved.fit.scale, ratio: devicePixelRatio }));
        const screen = await readScreen(page);
        const picture = decodePng(Buffer.from(await page.screenshot({ type: "png" })));
        const k = placed.factor;
        const left = Math.round(placed.box.left * placed.ratio);
        const top = Math.round(placed.box.top * placed.ratio);
        check(Number.isInteger(k) && Math.abs(picture.width - width * ratio) < 1,
          what + ": factor " + k + ", a picture " + picture.width + " wide");
        const palette = page.himurPalette;
        const colour = (i) => (palette[3 * i] << 16) | (palette[3 * i + 1] << 8) | palette[3 * i + 2];
        let wrong = null;
        for (let y = 0; y < 480 && wrong === null; ++y) {
          for (let x = 0; x < WIDTH && wrong === null; ++x) {
            const want = colour(screen[y * WIDTH + x]);
            for (let dy = 0; dy < k && wrong === null; ++dy) {
              for (let dx = 0; dx < k; ++dx) {
                const got = picture.rgb(left + k * x + dx, top + k * y + dy);
                if (got !== want) {
                  wrong = "game pixel (" + x + ", " + y + ") shows #" + got.toString(16) +
                    " at device pixel (" + (left + k * x + dx) + ", " + (top + k * y + dy) +
                    "), not #" + want.toString(16);
                  break;
                }
              }
            }
          }
        }
        check(wrong === null, what + ": " + wrong);
      }
    }
  },

  // With the browser's own throttling of hidden pages on, the answer timer keeps real time:
  // back after 8 s the bar has shrunk by 8 s, and 18 s after it started the time is up.
  async hidden_tab_timer(page, browser) {
    await withPackFiles(pack, false, (files) => playOwnPack(page, files));
    await waitForScreen(page, shown(COUNT_QUESTION), 10, "the player-count question");
    await press(page, [...TWO_PLAYERS, ...stakeKeys(5), "1"]);
    await waitForScreen(page, barShown, 15, "the answer bar");
    const startedAt = Date.now();
    const other = await browser.newPage();
    const hide = async () => {
      await other.bringToFront();
      await page.waitForFunction(() => document.visibilityState === "hidden", { timeout: 5000 });
    };
    await hide();
    // The page's own timers are throttled, as the browser does for its users: three timers
    // of 10 ms one after the other wait for three of its wakes about a second apart.
    const pageTimersMs = await page.evaluate(() => new Promise((resolve) => {
      const at = performance.now();
      const next = (left) => left === 0 ? resolve(performance.now() - at)
        : setTimeout(() => next(left - 1), 10);
      next(3);
    }));
    check(pageTimersMs > 1000, "the hidden page's timers are not throttled: three timers of " +
      "10 ms took " + pageTimersMs.toFixed(0) + " ms");
    await sleep(startedAt + 8000 - Date.now());
    const hiddenFor = (Date.now() - startedAt) / 1000;
    await page.bringToFront();
    const steps = stepsDone(await nextPaint(page));
    const seenAfter = (Date.now() - startedAt) / 1000;
    // A step takes 0.10 to 0.11 s, a little more on a loaded machine.
    check(steps >= hiddenFor / 0.13 && steps <= seenAfter / 0.1 + 2, "back after " +
      hiddenFor.toFixed(2) + " s hidden the timer had done " + steps + " steps");
    // Hidden again until the time is up: back, the bar has run out (its column 479 is no
    // longer cyan), the time-out's remark or the next turn showing.
    await hide();
    await sleep(startedAt + 18000 - Date.now());
    await page.bringToFront();
    const back = await nextPaint(page);
    check(back[BAR_Y * WIDTH + 479] !== 3, "the bar still runs " +
      ((Date.now() - startedAt) / 1000).toFixed(2) + " s after it started, " +
      stepsDone(back) + " steps done");
  },

  // On a touch screen the on-screen keys play a turn by taps, beside or below the screen.
  // Firefox emulates no coarse pointer over WebDriver BiDi: there the keys' button shows them.
  async touch_keys_play_a_turn(page) {
    if (browserName === "chromium") {
      // A phone held upright is asked to be turned; sideways the screen fits beside the keys.
      for (const [width, height, asked] of [[412, 915, true], [915, 412, false]]) {
        await page.setViewport({ width, height, deviceScaleFactor: 2.625, hasTouch: true,
          isMobile: true });
        await page.reload();
        const turn = await page.$eval("#turn-device", (e) => getComputedStyle(e).display);
        check((turn !== "none") === asked, width + "x" + height + ": the ask to turn is " + turn);
      }
    }
    await page.setViewport({ width: 1024, height: 768, hasTouch: true, isMobile: true });
    await page.reload();
    if (browserName === "firefox") await page.click("#show-keys");
    await page.waitForFunction(() => !document.getElementById("keys").hidden, { timeout: 5000 });
    const boxes = await page.evaluate(() => ({
      screen: document.getElementById("screen").getBoundingClientRect().toJSON(),
      keys: [...document.querySelectorAll("#keys button")].map((b) => b.getBoundingClientRect())
        .filter((r) => r.width > 0).map((r) => r.toJSON()),
    }));
    for (const key of boxes.keys) {
      check(key.width >= 44 && key.height >= 44, "a key too small for a finger: " +
        JSON.stringify(key));
      const apart = key.right <= boxes.screen.left || key.left >= boxes.screen.right ||
        key.bottom <= boxes.screen.top || key.top >= boxes.screen.bottom;
      check(apart, "a key covers the screen: " + JSON.stringify(key));
    }
    await withPackFiles(pack, false, (files) => playOwnPack(page, files));
    await waitForScreen(page, shown(COUNT_QUESTION), 10, "the player-count question");
    await tap(page, "Digit2");
    await tap(page, "set:letters");
    for (const code of ["KeyT", "Enter", "KeyC", "Backspace", "KeyC", "Enter"]) {
      await tap(page, code);
    }
    await waitForScreen(page, sameAsDesktop("stake"), 10, "the stake prompt after tapped names");
    await tap(page, "set:digits");
    for (const code of ["Digit5", "Enter", "Digit1"]) await tap(page, code);
    const row = await rightRowShown(page, "the question with its answers");
    await tap(page, "Digit" + row);
    await waitForScreen(page, shown(RIGHT_REMARK), 10, "the remark for a tapped right answer");
  },

  // The game's texts reach screen readers in reading order as they are drawn: the prompts,
  // the subjects with their odds, the question and its answers, through a polite live region
  // in Hebrew.
  async screen_texts_for_readers(page) {
    await waitForScreen(page, shown(COUNT_QUESTION), 10, "the player-count question");
    const region = await page.$eval("#screen-text", (r) => [r.getAttribute("aria-live"), r.lang,
      r.dir, r.textContent]);
    check(region.slice(0, 3).join() === "polite,he,rtl" && region[3].includes("כמה שחקנים יש?"),
      "the live region: " + JSON.stringify(region));
    await press(page, [...TWO_PLAYERS, ...stakeKeys(5), "1"]);
    await waitForScreen(page, barShown, 15, "the answer bar");
    await sleep(300);
    const texts = (await observed(page)).textsShown;
    for (const wanted of ["שחקן 1: מה שמך?", "שחקן 2: מה שמך?", /^1:[123]$/]) {
      check(texts.some((t) => (wanted instanceof RegExp ? wanted.test(t) : t.includes(wanted))),
        "not offered to readers: " + wanted + " in " + JSON.stringify(texts));
    }
    const region2 = await page.$eval("#screen-text", (r) => r.querySelectorAll("p").length);
    check(region2 >= 5, "the question and its four answers are not in the live region: " +
      region2 + " lines");
  },

  // On every screen from a small phone to a 4K display, held either way, the keys of both
  // sets are wholly on screen, at least 40 CSS px each way, clear of the game and of the
  // bar, whose controls stay uncovered.
  async keys_fit_every_screen(page) {
    const viewports = [[320, 480], [480, 320], [360, 640], [800, 304], [844, 340], [667, 331],
      [915, 412], [1024, 768], [1366, 768], [1920, 1080], [3840, 2160]];
    const ratios = browserName === "chromium" ? [1, 2, 3] : [1, 2];
    // The small Latin letters on the keys stand out from the key by at least WCAG AA's 4.5:1.
    const contrast = await page.evaluate(() => {
      const small = document.querySelector("#keys button small");
      const channels = (colour) => colour.match(/\d+(\.\d+)?/g).slice(0, 3).map(Number);
      const luminance = (colour) => {
        const [r, g, b] = channels(colour).map((c) => {
          const v = c / 255;
          return v <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4;
        });
        return 0.2126 * r + 0.7152 * g + 0.0722 * b;
      };
      const letters = luminance(getComputedStyle(small).color);
      const key = luminance(getComputedStyle(small.parentElement).backgroundColor);
      return (Math.max(letters, key) + 0.05) / (Math.min(letters, key) + 0.05);
    });
    check(contrast >= 4.5, "the keys' small letters stand out by " + contrast.toFixed(2) + ":1");
    for (const ratio of ratios) {
      for (const [width, height] of viewports) {
        await page.setViewport({ width, height, deviceScaleFactor: ratio,
          hasTouch: browserName === "chromium", isMobile: browserName === "chromium" });
        if (await page.$eval("#keys", (k) => k.hidden)) await page.click("#show-keys");
        for (const set of ["digits", "letters"]) {
          const what = width + "x" + height + " at " + ratio + ", the " + set;
          await showKeySet(page, set);
          const problems = await page.evaluate(() => {
            const panel = document.getElementById("keys");
            const screen = document.getElementById("screen").getBoundingClientRect();
            const bar = document.getElementById("bar").getBoundingClientRect();
            const found = [];
            const keys = [...panel.querySelectorAll("button")].filter((b) => b.offsetParent);
            if (keys.length === 0) found.push("no keys shown");
            for (const key of keys) {
              const box = key.getBoundingClientRect();
              const name = key.dataset.code;
              if (box.width < 40 || box.height < 40) found.push(name + " is " + box.width + "x" +
                box.height);
              if (box.left < -0.01 || box.top < bar.bottom - 0.01 ||
                  box.right > document.documentElement.clientWidth + 0.01 ||
                  box.bottom > innerHeight + 0.01) {
                found.push(name + " is off the screen or over the bar: " + JSON.stringify(box));
              }
              const apart = box.right <= screen.left + 0.01 || box.left >= screen.right - 0.01 ||
                box.bottom <= screen.top + 0.01 || box.top >= screen.bottom - 0.01;
              if (!apart) found.push(name + " covers the game");
            }
            for (const control of document.querySelectorAll("#bar button, #bar select, #bar a")) {
              const box = control.getBoundingClientRect();
              if (box.width === 0) continue;
              const at = document.elementFromPoint(box.left + box.width / 2, box.top + box.height / 2);
              if (!control.contains(at) && !(at && at.contains(control))) {
                found.push(control.id + " is covered by " + (at ? at.id || at.tagName : "nothing"));
              }
            }
            return found;
          });
          check(problems.length === 0, what + ": " + problems.join("; "));
        }
      }
    }
  },

  // A phone held sideways (800x304 CSS px) plays a four-player game to its winner and the
  // end by taps alone: three players stake everything and answer wrongly.
  async phone_plays_four_players_by_taps(page) {
    await page.setViewport({ width: 800, height: 304, deviceScaleFactor: 2.625,
      hasTouch: true, isMobile: true });
    await page.reload();
    await page.waitForFunction(() => !document.getElementById("keys").hidden, { timeout: 5000 });
    await withPackFiles(pack, false, (files) => playOwnPack(page, files));
    await waitForScreen(page, shown(COUNT_QUESTION), 10, "the player-count question");
    await tap(page, "Digit4");
    await tap(page, "set:letters");
    for (const letter of ["KeyT", "KeyC", "KeyD", "KeyS"]) {
      await tap(page, letter);
      await tap(page, "Enter");
    }
    await tap(page, "set:digits");
    for (let turn = 1; turn <= 3; ++turn) {
      for (const code of ["Digit1", "Digit0", "Digit0", "Digit0", "Enter", "Digit1"]) {
        await tap(page, code);
      }
      const row = await rightRowShown(page, "the question of turn " + turn);
      await tap(page, "Digit" + ((row % 4) + 1));
      // The next turn's frame has no bar: its stake prompt reads the next taps.
      await waitForScreen(page, (screen) => barShown(screen) === null ? "the bar still shows"
        : null, 15, "the turn after turn " + turn);
    }
    await waitForScreen(page, shown(PLAY_AGAIN_PROMPT), 40, "the play-again prompt");
    await tap(page, "KeyK");
    await ended(page, 0);
  },

  // While a game runs, leaving the page asks first; staying keeps the game. After the end it
  // does not ask.
  async leave_page_asks(page) {
    await waitForScreen(page, shown(COUNT_QUESTION), 10, "the player-count question");
    await press(page, ["2", "t"]);
    const prompts = [];
    page.on("dialog", (dialog) => {
      prompts.push(dialog.type());
      dialog.dismiss();
    });
    await page.close({ runBeforeUnload: true });
    await sleep(500);
    check(prompts.join() === "beforeunload", "the prompts on leaving: " + prompts);
    check(!page.isClosed(), "the page closed during a game");
    await press(page, ["Enter", "c", "Enter"]);
    await waitForScreen(page, sameAsDesktop("stake"), 10, "the game going on after staying");
    await press(page, ["Escape"]);
    await waitForScreen(page, shown(PLAY_AGAIN_PROMPT), 10, "the play-again prompt");
    await press(page, ["j"]);
    await ended(page, 0);
    await page.close({ runBeforeUnload: true });
    await sleep(500);
    check(prompts.length === 1, "the ended game asked again: " + prompts);
  },

  // After "play again" the new game has had no key yet: leaving at its first question does
  // not ask.
  async leave_page_after_play_again(page) {
    await waitForScreen(page, shown(COUNT_QUESTION), 10, "the player-count question");
    await press(page, [...TWO_PLAYERS, "Escape"]);
    await waitForScreen(page, shown(PLAY_AGAIN_PROMPT), 10, "the play-again prompt");
    await press(page, ["f"]);
    await waitForScreen(page, sameAsDesktop("start"), 10, "the new game's first question");
    const prompts = [];
    page.on("dialog", (dialog) => {
      prompts.push(dialog.type());
      dialog.dismiss();
    });
    await page.close({ runBeforeUnload: true });
    await sleep(500);
    check(prompts.length === 0 && page.isClosed(), "leaving the untouched game asked: " +
      prompts);
  },

  // On a fresh page the keys reach the game without a click, but Tab goes through the bar's
  // controls in order and then to the game, where it stays; Shift+Tab leaves the game.
  async tab_from_a_fresh_page(page) {
    await waitForScreen(page, shown(COUNT_QUESTION), 10, "the player-count question");
    await press(page, ["2"]);
    await waitForScreen(page, shown([500, 200, "?ךמש המ :1 ןקחש", "the first name prompt"]), 10,
      "the first name prompt after a key on a fresh page");
    const order = [];
    for (let i = 0; i < 9; ++i) {
      await page.keyboard.press("Tab");
      order.push(await page.evaluate(() => document.activeElement.id));
    }
    const expected = ["full-screen", "own-pack", "show-keys", "mute", "scaling", "how-to",
      "language", "screen", "screen"];
    check(order.join() === expected.join(), "Tab went through " + order.join());
    await page.keyboard.down("Shift");
    await page.keyboard.press("Tab");
    await page.keyboard.up("Shift");
    const back = await page.evaluate(() => document.activeElement.id);
    check(back === "language", "Shift+Tab from the game went to " + back);
    await sleep(200);
    await waitForScreen(page, shown([500, 200, "?ךמש המ :1 ןקחש", "the first name prompt"]), 1,
      "the name prompt, Tab having typed nothing");
  },

  // The page's controls answer their access keys and Tab among themselves; the game's keys,
  // Tab included, reach the game when it has the keyboard, which Esc gives back. A keypad
  // digit types its digit with Num Lock reported off, and the canvas shows no focus ring.
  async page_controls_by_keyboard(page) {
    await waitForScreen(page, shown(COUNT_QUESTION), 10, "the player-count question");
    await controlsAccessKey(page, "#own-pack");
    await page.waitForFunction(() => !document.getElementById("pack-panel").hidden &&
      document.activeElement.id === "choose-files", { timeout: 5000 });
    await press(page, ["Tab"]);
    const focused = await page.evaluate(() => document.activeElement.id);
    check(focused === "remember", "Tab in the pack panel went to " + focused);
    await press(page, ["3"]); // the page's, not the game's
    await press(page, ["Escape"]);
    check(await page.evaluate(() => document.activeElement.id === "screen" &&
      document.getElementById("pack-panel").hidden), "Esc did not give the game the keyboard");
    const outline = await page.$eval("#screen", (c) => getComputedStyle(c).outlineStyle);
    check(outline === "none", "the focused canvas has an outline: " + outline);
    await controlsAccessKey(page, "#mute");
    check(await page.$eval("#mute", (b) => b.getAttribute("aria-pressed")) === "true",
      "the access key did not mute");
    // Over the DevTools protocol Chromium reports keypad 2 without Num Lock as ArrowDown,
    // which the game does not take; Firefox reports it as the digit 2.
    await page.keyboard.press("Numpad2");
    if (browserName === "chromium") {
      await sleep(200);
      await waitForScreen(page, shown(COUNT_QUESTION), 1, "the count question after ArrowDown");
      await press(page, ["2"]);
    }
    await waitForScreen(page, shown([500, 200, "?ךמש המ :1 ןקחש", "the first name prompt"]), 10,
      "the first name prompt after keypad 2 and not after 3");
    // Tab stays with the game, where it types nothing: Enter ends alef's name.
    await press(page, ["t", "Tab", "Enter", "c", "Enter"]);
    await waitForScreen(page, sameAsDesktop("stake"), 10, "the stake prompt of two players");
    page.on("dialog", (dialog) => dialog.accept()); // leaving the running game
    await page.reload();
    check(await page.$eval("#mute", (b) => b.getAttribute("aria-pressed")) === "true",
      "muting is not remembered");
  },

  // The page opens in Hebrew, right to left, and switches to English and back with no reload,
  // remembered over one; its texts, a status among them, follow. The game's screen and the
  // on-screen keys stay where they were, left to right, the Hebrew letters in the Israeli
  // layout's order; each language has its own access keys, shown in the titles; how to
  // play opens in the language its link names, else in the one chosen.
  async page_in_two_languages(page) {
    page.on("dialog", (dialog) => dialog.accept()); // the reloads after keys were pressed
    await waitForScreen(page, sameAsDesktop("start"), 10, "the start screen");
    await expectTexts(page, { ...HEBREW, mute: "השתקה" }, "opened");
    await page.click("#show-keys");
    await page.click('#keys button[data-code="set:letters"]');
    const letters = (await stageLayout(page)).keys;
    const firstRow = letters.filter(([, , top]) => top === letters[0][2]);
    const captions = await page.evaluate((codes) => codes.map((code) => document.querySelector(
      '#keys button[data-code="' + code + '"]').firstChild.textContent).join(""),
      [...firstRow].sort((a, b) => a[1] - b[1]).map(([code]) => code));
    check(captions === "קראטוןםפ", "the first row of letters left to right: " + captions);
    await page.click('#keys button[data-code="set:digits"]');
    const hebrewLayout = await stageLayout(page);
    await page.evaluate(() => { window.notReloaded = true; });
    await page.click("#language");
    await expectTexts(page, { ...ENGLISH, mute: "Mute" }, "switched to English");
    check(await page.evaluate(() => window.notReloaded === true), "the switch reloaded the page");
    check(JSON.stringify(await stageLayout(page)) === JSON.stringify(hebrewLayout),
      "the stage moved: " + JSON.stringify([hebrewLayout, await stageLayout(page)]));
    await waitForScreen(page, sameAsDesktop("start"), 1, "the start screen in English");
    await page.reload();
    await expectTexts(page, ENGLISH, "reloaded in English");

    // English answers Alt+S for mute and not Alt+V, and Alt+L for Hebrew; Hebrew answers
    // Alt+V (ה) and not Alt+S.
    const muteTitle = () => page.$eval("#mute", (b) => b.title.replace(/[\u2066-\u2069]/g, ""));
    check((await muteTitle()).endsWith(" – Alt+S"), "the mute title: " + (await muteTitle()));
    // While Alt is held, the controls show their keys (Firefox gives no computed ::after).
    const muteTip = () => page.$eval("#mute", (b) => (document.body.dataset.hints || "none") +
      " " + b.dataset.hint.replace(/[\u2066-\u2069]/g, ""));
    await page.keyboard.down("Alt");
    const tipWithAlt = await muteTip();
    await page.keyboard.up("Alt");
    check(tipWithAlt === "shown S" && (await muteTip()) === "none S",
      "the tip of mute with Alt held and without: " + tipWithAlt + ", " + (await muteTip()));
    // Mute keeps its one label; its pressed state says whether the sound is off.
    for (const [letter, text, pressed] of [["s", "Mute", "true"], ["v", "Mute", "true"],
                                           ["l", "השתקה", "true"], ["s", "השתקה", "true"],
                                           ["v", "השתקה", "false"]]) {
      await accessKey(page, letter);
      await expectTexts(page, { mute: text }, "after Alt+" + letter);
      const state = await page.$eval("#mute", (b) => b.getAttribute("aria-pressed"));
      check(state === pressed, "mute pressed after Alt+" + letter + ": " + state);
    }
    await expectTexts(page, HEBREW, "after Alt+L in English");
    check((await muteTitle()).endsWith(" – Alt+ה (המקש V)"), "the title: " + (await muteTitle()));

    // A status follows the language; Alt+P (פ) switches in Hebrew.
    await page.click("#own-pack");
    await page.click("#sample");
    await expectTexts(page, { "pack-status": "משחקים בחידון הדוגמה." }, "the sample chosen");
    await accessKey(page, "p");
    await expectTexts(page, { ...ENGLISH, "pack-status": "Playing the sample quiz." },
      "after Alt+P in Hebrew");
    const howTo = await page.$eval("#how-to", (link) => link.href);
    check(howTo.endsWith("/howto.html#en"), "the how-to link: " + howTo);

    // How to play in the language its link names, else in the one chosen on the page.
    const shownHowTo = () => page.evaluate(() => ({
      lang: document.documentElement.lang,
      shown: [...document.querySelectorAll("section")].filter((s) => s.offsetParent !== null)
        .map((s) => s.lang).join(),
      keys: [...document.querySelectorAll("[data-access-shown]")].filter((k) => k.offsetParent)
        .map((k) => k.textContent.replace(/[\u2066-\u2069]/g, "")).join(" | "),
    }));
    for (const [link, language, keys] of [["", "en", "Alt+U | Alt+O"],
                                          ["#he", "he", "Alt+מ (המקש N) | Alt+ח (המקש J)"]]) {
      await page.goto(howTo.replace(/#en$/, link));
      const seen = await shownHowTo();
      check(seen.lang === language && seen.shown === language && seen.keys.startsWith(keys),
        "how to play, linked as howto.html" + link + ": " + JSON.stringify(seen));
    }
    await page.goto(howTo.replace(/howto\.html#en$/, "index.html"));
    await expectTexts(page, ENGLISH, "back from how to play");
    await page.click("#language");
    await page.reload();
    await expectTexts(page, HEBREW, "reloaded in Hebrew");
  },

  // With nothing chosen the page takes the first of Hebrew and English in the browser's
  // languages, and Hebrew when neither is there; a choice made on the page wins over them.
  async follows_browser_language(page) {
    await expectTexts(page, HEBREW, "the browser's languages he-IL, he");
    const lists = [[["iw"], "he"], [[], "he"], [["EN-gb", "he"], "en"], [["fr", "de"], "he"]];
    for (const [list, expected] of lists) {
      const got = await page.evaluate((l) => PageLanguage.fromBrowser(l), list);
      check(got === expected, JSON.stringify(list) + " gave " + got);
    }
    const cases = [["en-US,en", ENGLISH], ["fr-FR,fr", HEBREW], ["fr-FR,en-GB,he", ENGLISH],
      ["he,en-US", HEBREW], ["en-GB,he", ENGLISH]];
    for (const [languages, expected] of cases) {
      const browser = await launchBrowser(browserName, { languages });
      try {
        const other = await openPage(browser, indexPath, reference);
        await expectTexts(other, expected, "the browser's languages " + languages);
        if (languages === "en-US,en") {
          await other.click("#language");
          await other.reload();
          await expectTexts(other, HEBREW, "Hebrew chosen in an English browser");
        }
      } finally {
        await browser.close();
      }
    }
  },

  // Keys the game reads stay in the page; the browser's own shortcuts still work.
  async keys_kept_and_passed(page) {
    await waitForScreen(page, shown(COUNT_QUESTION), 10, "the player-count question");
    await page.focus("#screen"); // the game has the keyboard, as after a click or Tab
    await page.evaluate(() => {
      window.keysSeen = [];
      window.addEventListener("keydown", (e) => keysSeen.push([e.code, e.defaultPrevented]));
    });
    const cases = [
      [[], "Backspace", true], [[], "F1", true], [[], "Tab", true], [[], "KeyQ", true],
      [["Control"], "KeyW", false], [["Control"], "KeyR", false], [["Alt"], "ArrowLeft", false],
      [[], "ShiftLeft", false],
    ];
    for (const [modifiers, key] of cases) {
      for (const m of modifiers) await page.keyboard.down(m);
      await page.keyboard.press(key);
      for (const m of modifiers) await page.keyboard.up(m);
    }
    const events = await page.evaluate(() => keysSeen);
    const seen = new Map(events.filter(([code]) => !/^(Control|Alt)/.test(code)));
    for (const [modifiers, key, kept] of cases) {
      check(seen.get(key) === kept, [...modifiers, key].join("+") + " kept: " + seen.get(key));
    }
    // The count question still waits: none of these keys is a count.
    await sleep(200);
    await waitForScreen(page, shown(COUNT_QUESTION), 1, "the player-count question");
  },
};

// The hidden-tab case runs in a browser that throttles hidden pages as it does for its users.
const LAUNCH = { hidden_tab_timer: { throttled: true } };
// Choosing a folder for an <input webkitdirectory> needs the DevTools protocol (WebDriver BiDi
// sets files only), so that case runs in Chromium alone; so does the phone's game by taps,
// as Firefox emulates no touch screen there.
const ONLY_IN = { folder_pack: ["chromium"], phone_plays_four_players_by_taps: ["chromium"] };

runCaseScript({ cases: CASES, caseName, browserName, indexPath, onlyIn: ONLY_IN, launch: LAUNCH,
  prepare: () => (reference = desktopReference(tool, writePack(pack))) });
