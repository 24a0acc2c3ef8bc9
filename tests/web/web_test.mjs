// The browser edition in headless Chromium, opened from file://: registration, a right
// answer, a time-out to the winner, Esc and play again, a break, a content error, own packs
// (.dat files, a folder and a .zip), and which keys the page keeps from the browser.
//   node web_test.mjs CASE INDEX_HTML EXPECTED_SCREENS_TOOL
//   node web_test.mjs --list      (the case names, for CMake)
import fs from "node:fs";
import path from "node:path";
import {
  check, desktopReference, launchBrowser, nameKeys, observed, openPage, packStatus, playOwnPack,
  press, readScreen, screenMismatch, smallPack, sleep, stakeKeys, textShown, waitForScreen,
  writePack, zipOf, WIDTH,
} from "./browser_support.mjs";

const [caseName, indexPath, tool] = process.argv.slice(2);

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

async function withPackFiles(files, asZip, run) {
  const folder = writePack(files);
  const chosen = asZip
    ? [path.join(folder, "pack.zip")]
    : Object.keys(files).map((name) => path.join(folder, name));
  if (asZip) fs.writeFileSync(chosen[0], zipOf(files, "my-pack"));
  await run(chosen);
  fs.rmSync(folder, { recursive: true });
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
    await waitForScreen(page, shown(COUNT_QUESTION), 10, "the player-count question");
    await press(page, [...TWO_PLAYERS, ...stakeKeys(5), "1"]);
    let row = null;
    await waitForScreen(page, (screen) => {
      if (barShown(screen) !== null) return barShown(screen);
      row = rightRow(screen);
      return row === null ? "no right answer on screen" : null;
    }, 15, "the question with its answers");
    await press(page, [String(row)]);
    await waitForScreen(page, shown(RIGHT_REMARK), 10, "the remark for a right answer");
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
    const silent = toneEvents.filter((t) => t.hz !== 0 && t.audioState !== "running");
    check(silent.length === 0, "tones without running audio: " + JSON.stringify(silent));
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

  async break_at_prompt(page) {
    await waitForScreen(page, shown(COUNT_QUESTION), 10, "the player-count question");
    await page.keyboard.down("Control");
    await page.keyboard.press("Pause");
    await page.keyboard.up("Control");
    const end = await ended(page, 255);
    check(end.out === "^C", "standard output: " + JSON.stringify(end.out));
    const words = await page.$eval("#ended", (e) => e.textContent);
    check(/Ctrl\+Break/.test(words), "the exit panel says: " + words);
  },

  async content_error(page) {
    const files = { ...pack };
    delete files["subject.dat"];
    await withPackFiles(files, false, (chosen) => playOwnPack(page, chosen));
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

  // A chosen folder gives its own .dat files, not those of folders inside it.
  async folder_pack(page) {
    const files = { ...pack };
    delete files["subject.dat"];
    const folder = writePack(files);
    fs.mkdirSync(path.join(folder, "inner"));
    fs.writeFileSync(path.join(folder, "inner", "subject.dat"), pack["subject.dat"]);
    await page.click("#own-pack");
    await (await page.$("#pack-folder")).uploadFile(folder);
    await packStatus(page, /^Playing .* \(7 files\)/);
    await waitForScreen(page, shown(COUNT_QUESTION), 10, "the player-count question");
    await press(page, [...TWO_PLAYERS, ...stakeKeys(5)]);
    const end = await ended(page, 2);
    check(/subject\.dat/.test(end.err), "the plain line: " + end.err);
    fs.rmSync(folder, { recursive: true });
  },

  // A file that is not a .zip, or a choice without .dat files, is said so; the game goes on.
  async bad_pack_choices(page) {
    await waitForScreen(page, shown(COUNT_QUESTION), 10, "the player-count question");
    const folder = writePack({ "pack.zip": Buffer.from("no zip"), "notes.txt": Buffer.from("x") });
    await page.click("#own-pack");
    const input = await page.$("#pack-files");
    for (const [name, message] of [["pack.zip", /could not be read: this is not a \.zip file/],
                                   ["notes.txt", /No \.dat files were found/]]) {
      await input.uploadFile(path.join(folder, name));
      await packStatus(page, message);
    }
    await sleep(200);
    await waitForScreen(page, shown(COUNT_QUESTION), 1, "the player-count question still");
    check((await observed(page)).ends.length === 0, "the game ended");
    check(await page.evaluate(() => document.body.dataset.state === "running"), "not running");
    fs.rmSync(folder, { recursive: true });
  },

  // A pack remembered in the browser is played after a reload until it is forgotten.
  async remembered_pack(page) {
    const files = { ...pack };
    delete files["subject.dat"];
    await page.click("#own-pack");
    await page.click("#remember");
    await withPackFiles(files, false, (chosen) => playOwnPack(page, chosen));
    await page.reload();
    await waitForScreen(page, shown(COUNT_QUESTION), 10, "the player-count question");
    await press(page, [...TWO_PLAYERS, ...stakeKeys(5)]);
    await ended(page, 2);
    await page.click("#own-pack");
    await page.click("#forget");
    await page.reload();
    await waitForScreen(page, shown(COUNT_QUESTION), 10, "the player-count question");
    await press(page, [...TWO_PLAYERS, ...stakeKeys(5)]);
    await waitForScreen(page, oddsOffered, 10, "the sample pack's subject offer");
    check((await observed(page)).ends.length === 0, "the forgotten pack was played");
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
  },

  // The screen is scaled by the largest whole factor that fits the window.
  async scaled_by_whole_factors(page) {
    for (const [width, height, factor] of [[1400, 1040, 2], [1300, 900, 1], [2000, 1500, 3]]) {
      await page.setViewport({ width, height });
      await page.waitForFunction((w) => document.getElementById("screen").style.width === w + "px",
        { timeout: 5000 }, 640 * factor).catch(() => {});
      const shown = await page.$eval("#screen", (c) => [c.style.width, c.style.height]);
      check(shown[0] === 640 * factor + "px" && shown[1] === 480 * factor + "px",
        width + "x" + height + " shows the screen at " + shown);
    }
  },

  // Keys the game reads stay in the page; the browser's own shortcuts still work.
  async keys_kept_and_passed(page) {
    await waitForScreen(page, shown(COUNT_QUESTION), 10, "the player-count question");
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

async function main() {
  if (caseName === "--list") {
    console.log(Object.keys(CASES).join(";"));
    return;
  }
  const run = CASES[caseName];
  if (!run) throw new Error("no case " + caseName + "; cases: " + Object.keys(CASES).join(", "));
  reference = desktopReference(tool, writePack(pack));
  const browser = await launchBrowser();
  try {
    const page = await openPage(browser, indexPath, reference);
    await run(page);
  } finally {
    await browser.close();
  }
}

main().catch((error) => {
  console.error(error.stack || String(error));
  process.exit(1);
});
