// The browser edition's figures in headless Chromium and Firefox: page open to first frame
// from file://, the folder's size and its zip's, CPU waiting at a prompt and during the timer,
// CPU and wakes idle after a game with its tones, the tones' start,
// key to canvas latency and the timer's length, shown, hidden with the browser's throttling on,
// and in Chromium on a CPU slowed four times; the sample pack exported as XLSX chosen on the
// page until it is checked, and the size of the page saved for a class with it. Prints the
// rows of the benchmark table in docs/measurements.md.
//   node figures.mjs INDEX_HTML EXPECTED_SCREENS_TOOL HIMUR_CONTENT SAMPLE_PACK
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import {
  BROWSERS, check, chooseQuiz, desktopReference, downloaded, launchBrowser, nameKeys, openPage,
  press, runTool, showKeySet, smallPack, sleep, stakeKeys, textShown, waitForScreen, writePack,
} from "./browser_support.mjs";

const [indexPath, tool, contentTool, samplePack] = process.argv.slice(2);
const reference = desktopReference(tool, writePack(smallPack()));
const countQuestion = textShown(reference.font, 500, 180, "?שי םינקחש המכ", "count question");
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

function folderBytes(folder) {
  const sizes = fs.readdirSync(folder).map((name) => fs.statSync(path.join(folder, name)).size);
  return sizes.reduce((sum, size) => sum + size, 0);
}

const kTicksPerSecond = 100; // USER_HZ

// Seconds of CPU (utime + stime) in a /proc stat file.
function statCpuSeconds(path) {
  const stat = fs.readFileSync(path, "utf8");
  const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
  return { seconds: (Number(fields[11]) + Number(fields[12])) / kTicksPerSecond, fields };
}

// The processes that hold the pages: Chromium's renderers, Firefox's process of file:// pages.
function holdsPages(pid) {
  const command = fs.readFileSync("/proc/" + pid + "/cmdline", "utf8");
  const name = fs.readFileSync("/proc/" + pid + "/comm", "utf8").trim();
  return command.includes("--type=renderer") || name === "file:// Content";
}

// Seconds of CPU so far of each of the browser's processes, and of the main threads of
// those that hold pages, by process id.
function browserCpuSeconds(browser) {
  const root = browser.process().pid;
  const processes = new Map();
  const pageThreads = new Map();
  for (const pid of fs.readdirSync("/proc").filter((p) => /^\d+$/.test(p))) {
    try {
      const { seconds, fields } = statCpuSeconds("/proc/" + pid + "/stat");
      const parent = Number(fields[1]);
      const group = Number(fields[2]);
      if (Number(pid) === root || parent === root || group === root) {
        processes.set(pid, seconds);
        if (holdsPages(pid)) {
          pageThreads.set(pid, statCpuSeconds("/proc/" + pid + "/task/" + pid + "/stat").seconds);
        }
      }
    } catch (error) {
      // the process ended meanwhile
    }
  }
  return { processes, pageThreads };
}

// The CPU seconds the processes (or threads) alive at `after` spent since `before`.
function cpuSpent(before, after) {
  let total = 0;
  for (const [pid, seconds] of after) total += seconds - (before.get(pid) ?? 0);
  return total;
}

const percent = (share, digits) => (100 * share).toFixed(digits) + " %";

// Context switches so far (the times a thread was woken or put aside) of each thread of the
// browser's processes, and of those of the processes that hold pages.
function browserSwitches(browser) {
  const root = browser.process().pid;
  const all = new Map();
  const pages = new Map();
  for (const pid of fs.readdirSync("/proc").filter((p) => /^\d+$/.test(p))) {
    try {
      const { fields } = statCpuSeconds("/proc/" + pid + "/stat");
      if (!(Number(pid) === root || Number(fields[1]) === root || Number(fields[2]) === root)) {
        continue;
      }
      // By thread: a thread that ends takes its count with it.
      const page = holdsPages(pid);
      for (const task of fs.readdirSync("/proc/" + pid + "/task")) {
        const status = fs.readFileSync("/proc/" + pid + "/task/" + task + "/status", "utf8");
        let switches = 0;
        for (const match of status.matchAll(/^(?:non)?voluntary_ctxt_switches:\s+(\d+)/gm)) {
          switches += Number(match[1]);
        }
        all.set(pid + "/" + task, switches);
        if (page) pages.set(pid + "/" + task, switches);
      }
    } catch (error) {
      // the process ended meanwhile
    }
  }
  return { all, pages };
}

// CPU and wakes a second over `seconds` of a page left alone: all of the browser's processes,
// and the processes that hold pages (the threads alive at the end).
async function idleCost(browser, seconds) {
  const cpuBefore = browserCpuSeconds(browser);
  const before = browserSwitches(browser);
  await sleep(seconds * 1000);
  const after = browserSwitches(browser);
  const allShare = cpuSpent(cpuBefore.processes, browserCpuSeconds(browser).processes) / seconds;
  const rate = (which) => (cpuSpent(before[which], after[which]) / seconds).toFixed(0) + " /s";
  return { cpu: percent(allShare, 2),
    wakes: rate("all") + " (the page's process: " + rate("pages") + ")" };
}

// After a game to its winner, how long after the game asked for each tone the audio was set
// to it (resumed first where it was suspended), worst of the tones; and the audio clock's
// output latency beyond that, the same as when the audio ran all along. Where the browser
// has no sound device its audio stays suspended and the page gives up waiting after 50 ms.
function toneDelays(tones) {
  const sounded = tones.filter((t) => t.hz !== 0);
  const set = Math.max(...sounded.map((t) => t.atMs - t.askedMs));
  if (sounded.some((t) => t.audioState !== "running")) {
    return "no sound device: the audio stays " + sounded[0].audioState;
  }
  const clocked = sounded.filter((t) => t.audioMs !== null);
  const output = clocked.length === 0 ? "" : ", then the audio clock's output latency, " +
    Math.max(...clocked.map((t) => t.audioMs - t.atMs)).toFixed(0) + " ms";
  return set.toFixed(1) + " ms worst of " + sounded.length + " (the first resumed" + output + ")";
}

// Share of one core over `seconds`: the page's main thread by its task time (a metric of
// Chromium's own, which counts the time a task waits for a busy machine's processor too) and
// by its CPU time, and all the browser's processes.
async function cpuShare(browser, page, seconds) {
  const taskSeconds = async () => (page.metrics ? (await page.metrics()).TaskDuration : NaN);
  const before = await taskSeconds().catch(() => NaN);
  const cpuBefore = browserCpuSeconds(browser);
  await sleep(seconds * 1000);
  const taskShare = ((await taskSeconds().catch(() => NaN)) - before) / seconds;
  const cpuAfter = browserCpuSeconds(browser);
  const mainShare = cpuSpent(cpuBefore.pageThreads, cpuAfter.pageThreads) / seconds;
  const allShare = cpuSpent(cpuBefore.processes, cpuAfter.processes) / seconds;
  const main = "main thread " + percent(mainShare, 1);
  const task = Number.isNaN(taskShare) ? "" : "task time " + percent(taskShare, 2) + ", ";
  return task + main + " (all of the browser's processes: " + percent(allShare, 1) + ")";
}

// Counts from now on the program's wakes (the waits that end, on a key or their time) and
// the frames the page paints.
function countWakes(page) {
  return page.evaluate(() => {
    const web = Module.himurWeb;
    const wait = web.wait;
    const painted = Module.page.painted;
    window.himurWakes = { wakes: 0, paints: 0 };
    web.wait = (ms) => wait(ms).then(() => { ++himurWakes.wakes; });
    Module.page.painted = () => {
      ++himurWakes.paints;
      painted();
    };
  });
}

const wakeCounts = (page) => page.evaluate(() => ({ ...himurWakes, atMs: performance.now() }));

// Records from now on when the program draws a column of the time bar, a line of one pixel
// from row 400 to 408: the bar's 151 columns, then the column each step blanks.
function recordBarColumns(page) {
  return page.evaluate(() => {
    const web = Module.himurWeb;
    const frameDue = web.frameDue;
    window.himurBarColumns = [];
    web.frameDue = (left, top, right, bottom) => {
      if (left === right && top === 400 && bottom === 408) himurBarColumns.push(performance.now());
      frameDue(left, top, right, bottom);
    };
  });
}

// The hundredths by which the recorded timer's steps, after the first, took longer than 11
// hundredths each: a step whose reading came a hundredth late moves every later step on.
async function lateHundredths(page) {
  const ends = (await page.evaluate(() => himurBarColumns)).slice(151);
  const overMs = ends.at(-1) - ends[0] - (ends.length - 1) * 110;
  return String(Math.max(0, Math.round(overMs / 10))) + " (" + ends.length + " steps)";
}

// Wakes and frames a second between two counts.
function wakeRates(before, after) {
  const seconds = (after.atMs - before.atMs) / 1000;
  return ((after.wakes - before.wakes) / seconds).toFixed(1) + " /s (frames painted: " +
    ((after.paints - before.paints) / seconds).toFixed(1) + " /s)";
}

async function firstFrames(browser) {
  const times = [];
  for (let i = 0; i < 5; ++i) {
    const page = await openPage(browser, indexPath, reference);
    await page.waitForFunction(() => himurObserved.firstFrameMs !== null);
    times.push(await page.evaluate(() => himurObserved.firstFrameMs));
    await page.close();
  }
  return median(times);
}

// Each key's event time to the end of the paint that shows it.
async function keyLatencies(page) {
  await page.evaluate(() => {
    window.keyTimes = [];
    window.addEventListener("keydown", (e) => keyTimes.push(e.timeStamp));
  });
  await press(page, ["2"]);
  const latencies = [];
  for (let i = 0; i < 10; ++i) {
    for (const key of ["t", "Backspace"]) {
      const paintBefore = await page.evaluate(() => himurObserved.lastPaintMs);
      await press(page, [key]);
      await page.waitForFunction((p) => himurObserved.lastPaintMs !== p, {}, paintBefore);
      latencies.push(await page.evaluate(() => himurObserved.lastPaintMs - keyTimes.at(-1)));
      await sleep(50);
    }
  }
  return latencies;
}

// The time of the first frame with the whole answer bar, in the page's clock.
function barFullAt(page) {
  return page.evaluate(() => new Promise((resolve) => {
    const context = document.getElementById("screen").getContext("2d");
    function look(now) {
      const bar = context.getImageData(479, 404, 2, 1).data;
      if (bar[2] > 0 && bar[4] > 0) resolve(now);
      else requestAnimationFrame(look);
    }
    requestAnimationFrame(look);
  }));
}

// From the whole answer bar to the time-out's remark, watched at every frame in the page.
async function timerLength(page) {
  await press(page, [...stakeKeys(5), "1"]);
  const fullAt = await barFullAt(page);
  return page.evaluate((from) => new Promise((resolve) => {
    const context = document.getElementById("screen").getContext("2d");
    function look(now) {
      const remark = context.getImageData(200, 360, 200, 8).data;
      if (remark.some((v, i) => i % 4 !== 3 && v > 0)) resolve((now - from) / 1000);
      else requestAnimationFrame(look);
    }
    requestAnimationFrame(look);
  }), fullAt);
}

// The same with the page hidden behind another tab from the whole bar on: no frames are
// painted, so the remark's drawing (the program's, at y 360) is watched for instead.
async function hiddenTimerLength(browser, page) {
  await press(page, [...stakeKeys(5), "1"]);
  const fullAt = await barFullAt(page);
  const other = await browser.newPage();
  await other.bringToFront();
  for (;;) {
    const drawn = await page.evaluate(() => himurObserved.lastDrawn);
    if (drawn.top === 360 && drawn.atMs > fullAt) {
      await other.close();
      return (drawn.atMs - fullAt) / 1000;
    }
    await sleep(20);
  }
}

// The sample pack as the XLSX file a teacher would choose.
function sampleSpreadsheet() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "himur-figures-"));
  const file = path.join(folder, "sample.xlsx");
  const run = runTool(path.resolve(contentTool), ["export", path.resolve(samplePack), file], folder);
  check(run.status === 0, "the sample pack's export: " + run.err);
  return file;
}

// From choosing the spreadsheet on a page just opened (the authoring code not loaded yet) to
// the checked pack, median of 3; and the size of the page saved for a class with it.
async function quizFigures(browser, spreadsheet) {
  const times = [];
  let saved = null;
  for (let i = 0; i < 3; ++i) {
    const page = await openGame(browser);
    await page.click("#own-pack");
    const startedAt = Date.now();
    const { answer } = await chooseQuiz(page, [spreadsheet]);
    times.push(Date.now() - startedAt);
    check(answer && answer.status === 0, "the sample spreadsheet: " + JSON.stringify(answer));
    if (saved === null) {
      await page.click("#own-pack");
      await page.click("#quiz-save");
      saved = (await downloaded(page, 0)).bytes.length;
    }
    await page.close();
  }
  return { checked: median(times).toFixed(0) + " ms",
    saved: (saved / 1024).toFixed(0) + " KiB" };
}

// A page at the player-count question, a reload leaving its game without asking.
async function freshGame(page) {
  await page.reload();
  await waitForScreen(page, countQuestion, 10, "the player-count question");
}

async function openGame(browser) {
  const page = await openPage(browser, indexPath, reference);
  page.on("dialog", (dialog) => dialog.accept());
  await waitForScreen(page, countQuestion, 10, "the player-count question");
  return page;
}

// The figures of one browser, by the rows' keys.
async function measure(which, spreadsheet) {
  const figures = {};
  const browser = await launchBrowser(which);
  try {
    figures.firstFrame = (await firstFrames(browser)).toFixed(0) + " ms";
    const quiz = await quizFigures(browser, spreadsheet);
    figures.quizChecked = quiz.checked;
    figures.classPage = quiz.saved;
    const page = await openGame(browser);
    await sleep(1000);
    figures.atPrompt = await cpuShare(browser, page, 10);
    const latencies = await keyLatencies(page);
    figures.keyToCanvas = median(latencies).toFixed(1) + " / " +
      Math.max(...latencies).toFixed(1) + " ms";
    await freshGame(page);
    await countWakes(page);
    await press(page, [...nameKeys(["t", "c"]), ...stakeKeys(5), "1"]);
    await sleep(2000); // into the timer
    const wakesBefore = await wakeCounts(page);
    figures.duringTimer = await cpuShare(browser, page, 10);
    figures.timerWakes = wakeRates(wakesBefore, await wakeCounts(page));
    // A game to its winner, with its tones, then the play-again prompt left alone.
    await freshGame(page);
    await page.evaluate(() => { himurObserved.tones = []; });
    await press(page, [...nameKeys(["t", "c"]), ...stakeKeys(1000), "1"]);
    await page.waitForFunction(() => himurObserved.tones.some((t) => t.hz === 10000) &&
      himurObserved.tones.at(-1).hz === 0, { timeout: 60000, polling: 200 });
    figures.toneStart = toneDelays((await page.evaluate(() => himurObserved.tones)));
    await sleep(2000);
    const idle = await idleCost(browser, 10);
    figures.idleCpu = idle.cpu;
    figures.idleWakes = idle.wakes;
    await freshGame(page);
    await press(page, nameKeys(["t", "c"]));
    await recordBarColumns(page);
    figures.timer = (await timerLength(page)).toFixed(2) + " s";
    figures.lateHundredths = await lateHundredths(page);
    if (which === "chromium") {
      await freshGame(page);
      await page.emulateCPUThrottling(4);
      await press(page, nameKeys(["t", "c"]));
      figures.slowTimer = (await timerLength(page)).toFixed(2) + " s";
      await page.emulateCPUThrottling(null);
    }
  } finally {
    await browser.close();
  }
  const throttled = await launchBrowser(which, { throttled: true });
  try {
    const page = await openGame(throttled);
    await press(page, nameKeys(["t", "c"]));
    figures.hiddenTimer = (await hiddenTimerLength(throttled, page)).toFixed(2) + " s";
  } finally {
    await throttled.close();
  }
  return figures;
}

// Where the on-screen keys go on the screens players have, held either way (Chromium with a
// touch screen emulated, at the phones' and tablets' pixel ratios): the rows of the README's
// table of the keys' fit.
const kKeyScreens = [[320, 480, 2], [480, 320, 2], [360, 640, 3], [800, 304, 2.625],
  [844, 340, 3], [667, 331, 2], [915, 412, 2.625], [1024, 768, 2], [1366, 768, 1],
  [1920, 1080, 1], [3840, 2160, 1]];

async function keysFit(browser) {
  const page = await openGame(browser);
  const rows = [];
  for (const [width, height, ratio] of kKeyScreens) {
    await page.setViewport({ width, height, deviceScaleFactor: ratio, hasTouch: true,
      isMobile: true });
    await page.reload();
    await waitForScreen(page, countQuestion, 10, "the player-count question");
    const cells = [width + "×" + height + " at " + ratio];
    for (const set of ["digits", "letters"]) {
      await showKeySet(page, set);
      cells.push(await page.evaluate(() => {
        const panel = document.getElementById("keys");
        const screen = document.getElementById("screen").getBoundingClientRect();
        const place = document.getElementById("stage").dataset.keysAt === "side" ? "beside"
          : "below";
        return place + ", keys " + panel.style.getPropertyValue("--key") + ", game " +
          Math.round(screen.width) + "×" + Math.round(screen.height);
      }));
    }
    rows.push(cells);
  }
  await page.close();
  return rows;
}

async function main() {
  const measured = {};
  const spreadsheet = sampleSpreadsheet();
  for (const which of BROWSERS) measured[which] = await measure(which, spreadsheet);
  const touch = await launchBrowser("chromium");
  const keyRows = await keysFit(touch).finally(() => touch.close());
  fs.rmSync(path.dirname(spreadsheet), { recursive: true });
  const folder = path.dirname(indexPath);
  const size = (folderBytes(folder) / 1024).toFixed(0) + " KiB";
  const zipped = (fs.statSync(folder + ".zip").size / 1024).toFixed(0) + " KiB";
  const rows = [
    ["page open to first frame from file:// (median of 5)", "firstFrame", "< 1 s"],
    ["the sample pack as XLSX chosen on a page just opened, to the checked pack (median of 3)",
      "quizChecked", "< 2 s"],
    ["the page saved for a class with that quiz", "classPage", ""],
    ["CPU of the page waiting at a prompt for 10 s", "atPrompt", "< 1 %"],
    ["CPU of the page while the answer timer runs", "duringTimer",
      "≤ 1 % (all of the browser's processes: ≤ 4 %)"],
    ["wakes of the program while the answer timer runs", "timerWakes", "≤ 30 /s"],
    ["CPU of all the browser's processes at the play-again prompt after a game, 10 s",
      "idleCpu", "≤ 0.3 % (Chromium)"],
    ["wakes of all the browser's processes' threads there", "idleWakes",
      "≤ 10 /s (Chromium; Firefox: the page's process)"],
    ["the winner's tones: set on the audio after the game asks", "toneStart", "≤ 20 ms"],
    ["key to canvas (a name letter, Backspace), median / worst of 20", "keyToCanvas",
      "≤ 16.7 ms"],
    ["length of the unanswered answer timer", "timer", "15.0 .. 16.6 s"],
    ["hundredths by which its steps came late", "lateHundredths", ""],
    ["the same, the tab hidden with the browser's throttling on", "hiddenTimer",
      "15.0 .. 16.6 s"],
    ["the same, shown, on a CPU slowed 4 times", "slowTimer", "≤ 17.0 s"],
  ];
  console.log("| figure | Chromium | Firefox | bound |\n|---|---|---|---|");
  console.log("| folder himur-web/ with the sample pack and the authoring code | " + size + " | " +
    size + " | < 3 MB |");
  console.log("| the folder zipped, himur-web.zip | " + zipped + " | " + zipped + " | < 1.5 MB |");
  for (const [label, key, bound] of rows) {
    const cells = BROWSERS.map((which) => measured[which][key] ?? "(Chromium only)");
    console.log("| " + [label, ...cells, bound].join(" | ") + " |");
  }
  console.log("\n| screen (CSS px at a pixel ratio) | digits | letters |\n|---|---|---|");
  for (const row of keyRows) console.log("| " + row.join(" | ") + " |");
}

main().catch((error) => {
  console.error(error.stack || String(error));
  process.exit(1);
});
