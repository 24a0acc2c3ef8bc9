// The hostile spreadsheets of the test support chosen on the page in headless Chromium and
// Firefox: for each, the time from the choice to the page's answer and the longest the page's
// own thread was kept from a 10 ms timer meanwhile. Prints the rows of the benchmark table.
//   node hostile_figures.mjs INDEX_HTML EXPECTED_SCREENS_TOOL HOSTILE_FOLDER
import fs from "node:fs";
import path from "node:path";
import {
  BROWSERS, chooseQuiz, desktopReference, launchBrowser, openPage, smallPack, textShown,
  waitForScreen, writePack,
} from "./browser_support.mjs";

const [indexPath, tool, hostileFolder] = process.argv.slice(2);
const reference = desktopReference(tool, writePack(smallPack()));
const countQuestion = textShown(reference.font, 500, 180, "?שי םינקחש המכ", "count question");

// The file a shape is saved under: its extension chooses the reader.
const fileOf = (shape) => shape.startsWith("csv") ? "quiz.csv" : shape.startsWith("tsv")
  ? "quiz.txt" : shape.startsWith("ods") || shape.startsWith("zip") ? "quiz.ods" : "quiz.xlsx";

async function figuresOf(browser, shapes) {
  const page = await openPage(browser, indexPath, reference);
  page.on("dialog", (dialog) => dialog.accept());
  await waitForScreen(page, countQuestion, 10, "the player-count question");
  await page.click("#own-pack");
  const figures = {};
  for (const shape of shapes) {
    const bytes = fs.readFileSync(path.join(hostileFolder, shape));
    const folder = writePack({ [fileOf(shape)]: bytes });
    await page.evaluate(() => {
      window.longestStall = 0;
      let last = performance.now();
      window.stallTimer = setInterval(() => {
        const now = performance.now();
        window.longestStall = Math.max(window.longestStall, now - last - 10);
        last = now;
      }, 10);
    });
    const startedAt = Date.now();
    const { status } = await chooseQuiz(page, [path.join(folder, fileOf(shape))]);
    const took = Date.now() - startedAt;
    const stall = await page.evaluate(() => {
      clearInterval(window.stallTimer);
      return window.longestStall;
    });
    figures[shape] = took + " ms (" + status.key + "), stalls " + Math.max(0, stall).toFixed(0) +
      " ms";
    fs.rmSync(folder, { recursive: true });
  }
  await page.close();
  return figures;
}

async function main() {
  const shapes = fs.readdirSync(hostileFolder).sort();
  const all = {};
  for (const which of BROWSERS) {
    const browser = await launchBrowser(which);
    try {
      all[which] = await figuresOf(browser, shapes);
    } finally {
      await browser.close();
    }
  }
  console.log("| shape | Chromium | Firefox |\n|---|---|---|");
  for (const shape of shapes) {
    console.log("| " + shape + " | " + all.chromium[shape] + " | " + all.firefox[shape] + " |");
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
