// The browser edition's figures in headless Chromium and Firefox: page open to first frame
// from file://, the folder's size, CPU waiting at a prompt and during the timer, key to canvas
// latency and the timer's length, shown, hidden with the browser's throttling on, and in
// Chromium on a CPU slowed four times. Prints the rows of the README's benchmark table.
//   node figures.mjs INDEX_HTML EXPECTED_SCREENS_TOOL
import fs from "node:fs";
import path from "node:path";
import {
  BROWSERS, desktopReference, launchBrowser, nameKeys, openPage, press, smallPack, sleep,
  stakeKeys, textShown, waitForScreen, writePack,
} from "./browser_support.mjs";

const [indexPath, tool] = process.argv.slice(2);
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
async function measure(which) {
  const figures = {};
  const browser = await launchBrowser(which);
  try {
    figures.firstFrame = (await firstFrames(browser)).toFixed(0) + " ms";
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
  for (const which of BROWSERS) measured[which] = await measure(which);
  const size = (folderBytes(path.dirname(indexPath)) / 1024).toFixed(0) + " KiB";
  const rows = [
    ["page open to first frame from file:// (median of 5)", "firstFrame", "< 1 s"],
    ["CPU of the page waiting at a prompt for 10 s", "atPrompt", "< 1 %"],
    ["CPU of the page while the answer timer runs", "duringTimer",
      "≤ 1 % (all of the browser's processes: ≤ 4 %)"],
    ["wakes of the program while the answer timer runs", "timerWakes", "≤ 30 /s"],
    ["key to canvas (a name letter, Backspace), median / worst of 20", "keyToCanvas",
      "≤ 16.7 ms"],
    ["length of the unanswered answer timer", "timer", "15.0 .. 16.6 s"],
    ["the same, the tab hidden with the browser's throttling on", "hiddenTimer",
      "15.0 .. 16.6 s"],
    ["the same, shown, on a CPU slowed 4 times", "slowTimer", "≤ 17.0 s"],
  ];
  console.log("| figure | Chromium | Firefox | bound |\n|---|---|---|---|");
  console.log("| folder himur-web/ with the sample pack | " + size + " | " + size + " | < 2 MB |");
  for (const [label, key, bound] of rows) {
    const cells = BROWSERS.map((which) => measured[which][key] ?? "(Chromium only)");
    console.log("| " + [label, ...cells, bound].join(" | ") + " |");
  }
}

main().catch((error) => {
  console.error(error.stack || String(error));
  process.exit(1);
});
