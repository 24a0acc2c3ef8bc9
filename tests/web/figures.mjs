// The browser edition's figures in headless Chromium: page open to first frame from file://,
// the folder's size, CPU waiting at a prompt and during the timer, key to canvas latency and
// the timer's length. Prints the rows of the README's benchmark table.
//   node figures.mjs INDEX_HTML EXPECTED_SCREENS_TOOL
import fs from "node:fs";
import path from "node:path";
import {
  desktopReference, launchBrowser, nameKeys, openPage, press, smallPack, sleep, stakeKeys,
  textShown, waitForScreen, writePack,
} from "./browser_support.mjs";

const [indexPath, tool] = process.argv.slice(2);
const reference = desktopReference(tool, writePack(smallPack()));
const countQuestion = textShown(reference.font, 500, 180, "?שי םינקחש המכ", "count question");
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

function folderBytes(folder) {
  const sizes = fs.readdirSync(folder).map((name) => fs.statSync(path.join(folder, name)).size);
  return sizes.reduce((sum, size) => sum + size, 0);
}

// Seconds of CPU of all the browser's processes so far (utime + stime of each).
function browserCpuSeconds(browser) {
  const root = browser.process().pid;
  const ticks = 100; // USER_HZ
  let total = 0;
  for (const pid of fs.readdirSync("/proc").filter((p) => /^\d+$/.test(p))) {
    try {
      const stat = fs.readFileSync("/proc/" + pid + "/stat", "utf8");
      const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
      const parent = Number(fields[1]);
      const group = Number(fields[2]);
      if (Number(pid) === root || parent === root || group === root) {
        total += (Number(fields[11]) + Number(fields[12])) / ticks;
      }
    } catch (error) {
      // the process ended meanwhile
    }
  }
  return total;
}

// Share of one core over `seconds`: the page's main thread, and all the browser's processes.
async function cpuShare(browser, page, seconds) {
  const before = (await page.metrics()).TaskDuration;
  const cpuBefore = browserCpuSeconds(browser);
  await sleep(seconds * 1000);
  const pageShare = ((await page.metrics()).TaskDuration - before) / seconds;
  const allShare = (browserCpuSeconds(browser) - cpuBefore) / seconds;
  return (100 * pageShare).toFixed(2) + " % (all of the browser's processes: " +
    (100 * allShare).toFixed(1) + " %)";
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

// From the whole answer bar to the time-out's remark, watched at every frame in the page.
async function timerLength(page) {
  await press(page, [...stakeKeys(5), "1"]);
  return page.evaluate(() => new Promise((resolve) => {
    const context = document.getElementById("screen").getContext("2d");
    let fullAt = null;
    function look(now) {
      const bar = context.getImageData(479, 404, 2, 1).data;
      if (fullAt === null && bar[2] > 0 && bar[4] > 0) fullAt = now;
      const remark = context.getImageData(200, 360, 200, 8).data;
      if (fullAt !== null && remark.some((v, i) => i % 4 !== 3 && v > 0)) {
        resolve((now - fullAt) / 1000);
        return;
      }
      requestAnimationFrame(look);
    }
    requestAnimationFrame(look);
  }));
}

async function main() {
  const browser = await launchBrowser();
  try {
    const firstFrame = await firstFrames(browser);
    const page = await openPage(browser, indexPath, reference);
    await waitForScreen(page, countQuestion, 10, "the player-count question");
    await sleep(1000);
    const atPrompt = await cpuShare(browser, page, 10);
    const latencies = await keyLatencies(page);
    await press(page, ["Escape"]);
    await page.reload();
    await waitForScreen(page, countQuestion, 10, "the player-count question");
    await press(page, [...nameKeys(["t", "c"]), ...stakeKeys(5), "1"]);
    await sleep(2000); // into the timer
    const duringTimer = await cpuShare(browser, page, 10);
    await page.reload();
    await waitForScreen(page, countQuestion, 10, "the player-count question");
    await press(page, nameKeys(["t", "c"]));
    const timer = await timerLength(page);
    const size = folderBytes(path.dirname(indexPath));
    const rows = [
      ["page open to first frame from file:// (median of 5)", firstFrame.toFixed(0) + " ms",
        "< 1 s"],
      ["folder himur-web/ with the sample pack", (size / 1024).toFixed(0) + " KiB", "< 2 MB"],
      ["CPU of the page waiting at a prompt for 10 s", atPrompt, "< 1 %"],
      ["CPU of the page while the answer timer runs", duringTimer, "< 3 %"],
      ["key to canvas (a name letter, Backspace), median / worst of " + latencies.length,
        median(latencies).toFixed(1) + " / " + Math.max(...latencies).toFixed(1) + " ms",
        "≤ 16.7 ms"],
      ["length of the unanswered answer timer", timer.toFixed(2) + " s", "15.0 .. 16.6 s"],
    ];
    console.log("| figure | measured | bound |\n|---|---|---|");
    for (const row of rows) console.log("| " + row.join(" | ") + " |");
  } finally {
    await browser.close();
  }
}

main().catch((error) => {
  console.error(error.stack || String(error));
  process.exit(1);
});
