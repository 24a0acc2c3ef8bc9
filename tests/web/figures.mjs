// The browser edition's figures in headless Chromium and Firefox: page open to first frame
// from file://, the folder's size and its zip's, CPU waiting at a prompt and during the timer,
// key to canvas latency and the timer's length, shown, hidden with the browser's throttling on,
// and in Chromium on a CPU slowed four times; the sample pack exported as XLSX chosen on the
// page until it is checked, and the size of the page saved for a class with it. Prints the
// rows of the README's benchmark table.
//   node figures.mjs INDEX_HTML EXPECTED_SCREENS_TOOL HIMUR_CONTENT SAMPLE_PACK
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import {
  BROWSERS, check, chooseQuiz, desktopReference, downloaded, launchBrowser, nameKeys, openPage,
  press, runTool, smallPack, sleep, stakeKeys, textShown, waitForScreen, writePack,
} from "./browser_support.mjs";

const [indexPath, tool, contentTool, samplePack] = process.argv.slice(2);
const reference = desktopReference(tool, writePack(smallPack()));
const countQuestion = textShown(reference.font, 500, 180, "?שי םינקחש המכ", "count question");
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

function folderBytes(folder) {
  const sizes = fs.readdirSync(folder).map((name) => fs.statSync(path.join(folder, name)).size);
  return sizes.reduce((sum, size) => sum + size, 0);
}

// Seconds of CPU of each of the browser's processes so far (utime + stime), by process id.
function browserCpuSeconds(browser) {
  const root = browser.process().pid;
  const ticks = 100; // USER_HZ
  const seconds = new Map();
  for (const pid of fs.readdirSync("/proc").filter((p) => /^\d+$/.test(p))) {
    try {
      const stat = fs.readFileSync("/proc/" + pid + "/stat", "utf8");
      const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
      const parent = Number(fields[1]);
      const group = Number(fields[2]);
      if (Number(pid) === root || parent === root || group === root) {
        seconds.set(pid, (Number(fields[11]) + Number(fields[12])) / ticks);
      }
    } catch (error) {
      // the process ended meanwhile
    }
  }
  return seconds;
}

// The CPU seconds the processes alive at `after` spent since `before`.
function cpuSpent(before, after) {
  let total = 0;
  for (const [pid, seconds] of after) total += seconds - (before.get(pid) ?? 0);
  return total;
}

// Share of one core over `seconds`: the page's main thread (a metric of Chromium's own), and
// all the browser's processes.
async function cpuShare(browser, page, seconds) {
  const taskSeconds = async () => (page.metrics ? (await page.metrics()).TaskDuration : NaN);
  const before = await taskSeconds().catch(() => NaN);
  const cpuBefore = browserCpuSeconds(browser);
  await sleep(seconds * 1000);
  const pageShare = ((await taskSeconds().catch(() => NaN)) - before) / seconds;
  const allShare = cpuSpent(cpuBefore, browserCpuSeconds(browser)) / seconds;
  const all = "all of the browser's processes: " + (100 * allShare).toFixed(1) + " %";
  return Number.isNaN(pageShare) ? all : (100 * pageShare).toFixed(2) + " % (" + all + ")";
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
    await press(page, [...nameKeys(["t", "c"]), ...stakeKeys(5), "1"]);
    await sleep(2000); // into the timer
    figures.duringTimer = await cpuShare(browser, page, 10);
    await freshGame(page);
    await press(page, nameKeys(["t", "c"]));
    figures.timer = (await timerLength(page)).toFixed(2) + " s";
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

async function main() {
  const measured = {};
  const spreadsheet = sampleSpreadsheet();
  for (const which of BROWSERS) measured[which] = await measure(which, spreadsheet);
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
    ["CPU of the page while the answer timer runs", "duringTimer", "< 3 %"],
    ["key to canvas (a name letter, Backspace), median / worst of 20", "keyToCanvas",
      "≤ 16.7 ms"],
    ["length of the unanswered answer timer", "timer", "15.0 .. 16.6 s"],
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
}

main().catch((error) => {
  console.error(error.stack || String(error));
  process.exit(1);
});
