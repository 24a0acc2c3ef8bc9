// What the browser tests and figures share: headless Chromium or Firefox with the page from
// file://, the canvas read as palette indices, texts checked against the game's font, packs
// and zips.
import { execFileSync, spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { pathToFileURL } from "node:url";
import zlib from "node:zlib";

export const WIDTH = 640;
export const HEIGHT = 480;
const CRLF = "\r\n";

export function check(condition, message) {
  if (!condition) throw new Error(message);
}

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// --- The reference data of the desktop build -------------------------------------------------

// Runs the desktop game on the test double over `packFolder`: its screens, palette and font.
export function desktopReference(tool, packFolder) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "himur-expected-"));
  execFileSync(tool, [packFolder, folder], { stdio: ["ignore", "inherit", "inherit"] });
  const read = (name) => new Uint8Array(fs.readFileSync(path.join(folder, name)));
  const reference = { palette: Array.from(read("palette.rgb")), font: read("font.bin") };
  reference.screens = {};
  for (const name of fs.readdirSync(folder)) {
    if (name.endsWith(".screen")) reference.screens[name.replace(".screen", "")] = read(name);
  }
  fs.rmSync(folder, { recursive: true });
  return reference;
}

// --- The browser -----------------------------------------------------------------------------

export const BROWSERS = ["chromium", "firefox"];

// The flags by which puppeteer keeps a hidden or covered page's timers and rendering at full
// speed; `throttled` launches without them, as a browser runs for its users.
const UNTHROTTLING_FLAGS = ["--disable-background-timer-throttling",
  "--disable-backgrounding-occluded-windows", "--disable-renderer-backgrounding"];

// Debian's chromium through the DevTools protocol, or its firefox-esr through WebDriver BiDi.
// `languages` is the browser's list of preferred languages (navigator.languages), Hebrew
// unless told, as in the classrooms the page is for.
export async function launchBrowser(which = "chromium",
  { throttled = false, languages = "he-IL,he" } = {}) {
  // puppeteer-core is loaded here, not at import, so that listing the cases needs no modules.
  const { default: puppeteer } = await import("puppeteer-core");
  if (which === "firefox") {
    return puppeteer.launch({
      browser: "firefox",
      executablePath: process.env.HIMUR_FIREFOX || "/usr/bin/firefox-esr",
      headless: true,
      extraPrefsFirefox: { "intl.accept_languages": languages },
    });
  }
  const args = ["--accept-lang=" + languages];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  return puppeteer.launch({
    executablePath: process.env.HIMUR_CHROMIUM || "/usr/bin/chromium",
    headless: true,
    args,
    ignoreDefaultArgs: throttled ? UNTHROTTLING_FLAGS : [],
  });
}

// The page from file://, its console and errors echoed; the canvas fits twice at this size.
export async function openPage(browser, indexPath, reference) {
  const page = await browser.newPage();
  page.on("console", (message) => console.log("page: " + message.text()));
  page.on("pageerror", (error) => console.log("page error: " + error.message));
  await page.setViewport({ width: 1400, height: 1040 });
  await page.evaluateOnNewDocument(recordDownloads);
  await page.goto(pathToFileURL(indexPath).href);
  page.himurPalette = reference.palette;
  return page;
}

// Run in the page before its own scripts: each download it hands the browser (a link with a
// file name, clicked) is kept in himurDownloads with the Blob its address stands for, so that
// the tests read what the browser was given while the page itself keeps nothing.
function recordDownloads() {
  const blobs = new Map();
  const create = URL.createObjectURL;
  const revoke = URL.revokeObjectURL;
  URL.createObjectURL = (object) => {
    const url = create.call(URL, object);
    blobs.set(url, object);
    return url;
  };
  URL.revokeObjectURL = (url) => {
    blobs.delete(url);
    revoke.call(URL, url);
  };
  const click = HTMLAnchorElement.prototype.click;
  window.himurDownloads = [];
  HTMLAnchorElement.prototype.click = function () {
    if (this.download) {
      window.himurDownloads.push({ file: this.download, blob: blobs.get(this.href) });
    }
    return click.call(this);
  };
}

// The canvas as one palette index a pixel (255 for a colour not in the palette).
export async function readScreen(page) {
  const encoded = await page.evaluate((palette) => {
    const canvas = document.getElementById("screen");
    const rgba = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
    const index = new Map();
    for (let i = 0; i < 16; ++i) {
      index.set((palette[3 * i] << 16) | (palette[3 * i + 1] << 8) | palette[3 * i + 2], i);
    }
    const out = new Uint8Array(rgba.length / 4);
    for (let p = 0; p < out.length; ++p) {
      const rgb = (rgba[4 * p] << 16) | (rgba[4 * p + 1] << 8) | rgba[4 * p + 2];
      out[p] = index.has(rgb) ? index.get(rgb) : 255;
    }
    let binary = "";
    for (let p = 0; p < out.length; p += 8192) {
      binary += String.fromCharCode(...out.subarray(p, p + 8192));
    }
    return btoa(binary);
  }, page.himurPalette);
  return new Uint8Array(Buffer.from(encoded, "base64"));
}

// A PNG of 8-bit RGB or RGBA, as the browsers' screenshots are: {width, height, rgb(x, y)}.
export function decodePng(bytes) {
  let at = 8;
  let header = null;
  const data = [];
  while (at < bytes.length) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString("latin1", at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (type === "IHDR") {
      header = { width: body.readUInt32BE(0), height: body.readUInt32BE(4), depth: body[8],
        colourType: body[9], interlace: body[12] };
    } else if (type === "IDAT") {
      data.push(body);
    }
    at += 12 + length;
  }
  check(header && header.depth === 8 && [2, 6].includes(header.colourType) &&
    header.interlace === 0, "an unexpected PNG: " + JSON.stringify(header));
  const channels = header.colourType === 6 ? 4 : 3;
  const stride = header.width * channels;
  const raw = zlib.inflateSync(Buffer.concat(data));
  const out = Buffer.alloc(stride * header.height);
  for (let y = 0; y < header.height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; ++i) {
      const left = i >= channels ? out[y * stride + i - channels] : 0;
      const up = y > 0 ? out[(y - 1) * stride + i] : 0;
      const corner = y > 0 && i >= channels ? out[(y - 1) * stride + i - channels] : 0;
      const guess = left + up - corner;
      const [pa, pb, pc] = [Math.abs(guess - left), Math.abs(guess - up), Math.abs(guess - corner)];
      const predicted = [0, left, up, (left + up) >> 1,
        pa <= pb && pa <= pc ? left : pb <= pc ? up : corner][filter];
      out[y * stride + i] = (line[i] + predicted) & 0xff;
    }
  }
  return { width: header.width, height: header.height,
    rgb: (x, y) => {
      const i = (y * header.width + x) * channels;
      return (out[i] << 16) | (out[i + 1] << 8) | out[i + 2];
    } };
}

// Polls the canvas until `condition(screen)` returns null; else fails with its last answer.
export async function waitForScreen(page, condition, seconds, what) {
  const until = Date.now() + seconds * 1000;
  let last = "not looked yet";
  for (;;) {
    const screen = await readScreen(page);
    last = condition(screen);
    if (last === null) return screen;
    if (Date.now() > until) throw new Error("waited " + seconds + " s for " + what + ": " + last);
    await sleep(50);
  }
}

// Shows the on-screen key set `set` ("digits" or "letters") as a tap on its switch does, and
// waits until the frame after it is laid out.
export async function showKeySet(page, set) {
  await page.evaluate(async (wanted) => {
    const panel = document.getElementById("keys");
    if (panel.dataset.set !== wanted) {
      panel.querySelector('button[data-code="set:' + wanted + '"]')
        .dispatchEvent(new PointerEvent("pointerdown", { bubbles: true }));
    }
    await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 50)));
  }, set);
}

export async function observed(page) {
  return page.evaluate(() => JSON.parse(JSON.stringify(window.himurObserved)));
}

// Keys by puppeteer's names: characters, "Enter", "Escape" and the like.
export async function press(page, keys) {
  for (const key of keys) await page.keyboard.press(key);
}

export const nameKeys = (names) => [String(names.length), ...names.flatMap((n) => [...n, "Enter"])];
export const stakeKeys = (stake) => [...String(stake), "Enter"];

// --- Screens and texts -----------------------------------------------------------------------

export function screenMismatch(screen, expected) {
  for (let i = 0; i < expected.length; ++i) {
    if (screen[i] !== expected[i]) {
      return "pixel (" + (i % WIDTH) + ", " + Math.floor(i / WIDTH) + ") is colour " +
        screen[i] + ", the desktop build's " + expected[i];
    }
  }
  return null;
}

// The CP862 bytes of a text in visual order.
export function cp862(text) {
  return Uint8Array.from([...text], (ch) => {
    const code = ch.codePointAt(0);
    if (code >= 0x5d0 && code <= 0x5ea) return 0x80 + code - 0x5d0;
    if (code < 0x80) return code;
    throw new Error("not a CP862 character: " + ch);
  });
}

// null when the text is drawn right-aligned at (x, y) as the game draws it, on black.
export function textMismatch(screen, font, x, y, bytes, colour = 7) {
  const left = x - 8 * (bytes.length - 1);
  for (let row = 0; row < 8; ++row) {
    for (let i = 0; i < bytes.length; ++i) {
      const bits = font[bytes[i] * 8 + row];
      for (let col = 0; col < 8; ++col) {
        const px = left + 8 * i + col;
        const py = y + row;
        const want = bits & (0x80 >> col) ? colour : 0;
        const got = screen[py * WIDTH + px];
        if (got !== want) {
          return "pixel (" + px + ", " + py + ") is colour " + got + ", not " + want;
        }
      }
    }
  }
  return null;
}

export const textShown = (font, x, y, text, what) => (screen) => {
  const mismatch = textMismatch(screen, font, x, y, typeof text === "string" ? cp862(text) : text);
  return mismatch === null ? null : what + ": " + mismatch;
};

// --- Packs -----------------------------------------------------------------------------------

// A content file: each item a line (a text in visual order, or a number), CR LF ended.
export function contentLines(...items) {
  return Buffer.concat(items.map((item) => Buffer.concat([
    typeof item === "number" ? Buffer.from(String(item)) : Buffer.from(cp862(item)),
    Buffer.from(CRLF),
  ])));
}

// Four subjects of three questions each (levels 1, 2, 3), a wrong answer of level 0, and one
// remark per file: the question's number names its right answer.
export function smallPack() {
  const subjects = [["a.dat", "היירוטסיה"], ["b.dat", "עדמ"], ["c.dat", "תוברת"], ["d.dat", "טרופס"]];
  const files = { "subject.dat": contentLines(subjects.length, ...subjects.flat()) };
  for (const [name] of subjects) {
    files[name] = contentLines(4, 1, "?1 הלאש", "1 הבושת", 2, "?2 הלאש", "2 הבושת",
      3, "?3 הלאש", "3 הבושת", 0, "?4 הלאש", "4 הבושת");
  }
  files["true.dat"] = contentLines(1, "!ןוכנ");
  files["false.dat"] = contentLines(1, "!תועט");
  files["time.dat"] = contentLines(1, "!םייתסה ןמזה");
  return files;
}

export function writePack(files) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "himur-pack-"));
  for (const [name, bytes] of Object.entries(files)) {
    fs.writeFileSync(path.join(folder, name), bytes);
  }
  return folder;
}

const CRC_TABLE = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});

function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = CRC_TABLE[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

// A .zip of the files under `folder/`, deflated.
export function zipOf(files, folder, declared = {}) {
  const locals = [];
  const entries = [];
  let offset = 0;
  for (const [base, data] of Object.entries(files)) {
    const name = Buffer.from(folder + "/" + base);
    const packed = zlib.deflateRawSync(data);
    const size = declared[base] ?? data.length; // a size that may lie
    const header = Buffer.alloc(30);
    header.writeUInt32LE(0x04034b50, 0);
    header.writeUInt16LE(20, 4);
    header.writeUInt16LE(8, 8);
    header.writeUInt32LE(crc32(data), 14);
    header.writeUInt32LE(packed.length, 18);
    header.writeUInt32LE(size, 22);
    header.writeUInt16LE(name.length, 26);
    const entry = Buffer.alloc(46);
    entry.writeUInt32LE(0x02014b50, 0);
    entry.writeUInt16LE(20, 4);
    entry.writeUInt16LE(20, 6);
    entry.writeUInt16LE(8, 10);
    entry.writeUInt32LE(crc32(data), 16);
    entry.writeUInt32LE(packed.length, 20);
    entry.writeUInt32LE(size, 24);
    entry.writeUInt16LE(name.length, 28);
    entry.writeUInt32LE(offset, 42);
    locals.push(header, name, packed);
    entries.push(entry, name);
    offset += header.length + name.length + packed.length;
  }
  const directory = Buffer.concat(entries);
  const end = Buffer.alloc(22);
  end.writeUInt32LE(0x06054b50, 0);
  end.writeUInt16LE(Object.keys(files).length, 8);
  end.writeUInt16LE(Object.keys(files).length, 10);
  end.writeUInt32LE(directory.length, 12);
  end.writeUInt32LE(offset, 16);
  return Buffer.concat([...locals, directory, end]);
}

// Chooses files with the page's button for .dat files or a .zip; the game starts afresh on
// them.
export async function playOwnPack(page, filePaths) {
  await page.click("#own-pack");
  const input = await page.$("#pack-files");
  await input.uploadFile(...filePaths);
  await playWhenChecked(page);
}

// The quiz just chosen playing: at once, or after "Play anyway" where its check warned.
export async function playWhenChecked(page) {
  const checked = await page.waitForFunction(() => {
    const quiz = document.getElementById("quiz-status").dataset.text;
    if (quiz === "quiz.waiting") return quiz;
    return /^pack\.playing/.test(document.getElementById("pack-status").dataset.text) ? "playing"
      : null;
  }, { timeout: 60000 });
  if (await checked.jsonValue() === "quiz.waiting") {
    if (await page.$eval("#pack-panel", (panel) => panel.hidden)) await page.click("#own-pack");
    await page.click("#quiz-play");
  }
  return packStatus(page, /^pack\.playing/);
}

// Waits until the bar's pack status (or the status of the element `id`) is the text of `key`
// (a key, or a pattern of keys): {key, args}.
export async function packStatus(page, key, id = "pack-status") {
  const pattern = key instanceof RegExp ? key.source : "^" + key.replaceAll(".", "\\.") + "$";
  const status = await page.waitForFunction((source, elementId) => {
    const element = document.getElementById(elementId);
    if (!new RegExp(source).test(element.dataset.text)) return null;
    return { key: element.dataset.text, args: JSON.parse(element.dataset.textArgs || "{}") };
  }, { timeout: 5000 }, pattern, id);
  return status.jsonValue();
}

// The small pack with its question files in a folder of their own, "questions/".
export function packWithSubfolder() {
  const files = {};
  const index = [];
  for (const [name, bytes] of Object.entries(smallPack())) {
    if (name === "subject.dat") continue;
    files[/^[a-d]\.dat$/.test(name) ? "questions/" + name : name] = bytes;
  }
  for (const [file, title] of [["a", "היירוטסיה"], ["b", "עדמ"], ["c", "תוברת"], ["d", "טרופס"]]) {
    index.push("questions/" + file + ".dat", title);
  }
  files["subject.dat"] = contentLines(4, ...index);
  return files;
}

// Writes `files` (names with folders) beneath `folder`.
export function writeFiles(folder, files) {
  for (const [name, bytes] of Object.entries(files)) {
    fs.mkdirSync(path.dirname(path.join(folder, name)), { recursive: true });
    fs.writeFileSync(path.join(folder, name), bytes);
  }
}

// --- Quizzes made on the page ------------------------------------------------------------------

// The native authoring tool run in `cwd`, its messages in `language` ("he", "en"): its exit
// status and its two streams.
export function runTool(tool, args, cwd, language = "en") {
  const env = { ...process.env, LANGUAGE: language };
  const run = spawnSync(tool, args, { cwd, encoding: "utf8", env });
  return { status: run.status, out: run.stdout, err: run.stderr };
}

// The errors, warnings and notes in a run's output, one a line, as the tool printed them (in
// English or in Hebrew).
export const toolMessages = (output) => output.split("\n")
  .filter((line) => /: (error|warning|note|שגיאה|אזהרה|לידיעה): /.test(line));

// The files of a zip made by a page or the tool, by name.
export function unzipped(bytes) {
  const files = {};
  let end = bytes.length - 22;
  while (end >= 0 && bytes.readUInt32LE(end) !== 0x06054b50) --end;
  check(end >= 0, "not a zip");
  let at = bytes.readUInt32LE(end + 16);
  for (let i = bytes.readUInt16LE(end + 10); i > 0; --i) {
    const method = bytes.readUInt16LE(at + 10);
    const size = bytes.readUInt32LE(at + 20);
    const nameLength = bytes.readUInt16LE(at + 28);
    const local = bytes.readUInt32LE(at + 42);
    const name = bytes.subarray(at + 46, at + 46 + nameLength).toString();
    at += 46 + nameLength + bytes.readUInt16LE(at + 30) + bytes.readUInt16LE(at + 32);
    const dataAt = local + 30 + bytes.readUInt16LE(local + 26) + bytes.readUInt16LE(local + 28);
    const data = bytes.subarray(dataAt, dataAt + size);
    files[name] = method === 8 ? zlib.inflateRawSync(data) : Buffer.from(data);
  }
  return files;
}

// Every file beneath `folder`, by its path relative to it.
export function filesBeneath(folder, prefix = "") {
  const files = {};
  for (const entry of fs.readdirSync(folder, { withFileTypes: true })) {
    const full = path.join(folder, entry.name);
    if (entry.isDirectory()) Object.assign(files, filesBeneath(full, prefix + entry.name + "/"));
    else files[prefix + entry.name] = fs.readFileSync(full);
  }
  return files;
}

// Chooses files (or a folder) on the quiz panel and waits for the tool's answer on them.
export async function chooseQuiz(page, paths, { folder = false } = {}) {
  const before = await page.evaluate(() => [himurObserved.choices, himurObserved.checks.length]);
  if (await page.$eval("#pack-panel", (panel) => panel.hidden)) await page.click("#own-pack");
  await (await page.$(folder ? "#pack-folder" : "#pack-files")).uploadFile(...paths);
  await page.waitForFunction((n) => himurObserved.choices > n, { timeout: 60000 }, before[0]);
  return page.evaluate((checks) => ({
    answer: himurObserved.checks.length > checks ? himurObserved.checks.at(-1) : null,
    status: { key: document.getElementById("quiz-status").dataset.text,
      args: JSON.parse(document.getElementById("quiz-status").dataset.textArgs || "{}") },
  }), before[1]);
}

// The bytes of the page's download number `index` (0 the first), with its file name.
export async function downloaded(page, index) {
  await page.waitForFunction((i) => himurDownloads.length > i, { timeout: 60000 }, index);
  const { file, data } = await page.evaluate(async (i) => {
    const download = himurDownloads[i];
    const bytes = new Uint8Array(await download.blob.arrayBuffer());
    let binary = "";
    for (let at = 0; at < bytes.length; at += 8192) {
      binary += String.fromCharCode(...bytes.subarray(at, at + 8192));
    }
    return { file: download.file, data: btoa(binary) };
  }, index);
  return { file, bytes: Buffer.from(data, "base64") };
}

// --- A script of cases ------------------------------------------------------------------------

// Runs the case `caseName` of `cases` in `browserName` on the page at `indexPath`, or with
// "--list" prints BROWSER.CASE for every case in every browser it runs in (`onlyIn` names the
// browsers of a case that runs in fewer, `launch` the launch options of a case). `prepare`
// makes the reference the page is opened with; a failure ends the process with status 1.
export function runCaseScript({ cases, caseName, browserName, indexPath, prepare, onlyIn = {},
  launch = {} }) {
  const main = async () => {
    if (caseName === "--list") {
      console.log(Object.keys(cases).flatMap((name) =>
        (onlyIn[name] || BROWSERS).map((which) => which + "." + name)).join(";"));
      return;
    }
    const run = cases[caseName];
    if (!run) throw new Error("no case " + caseName + "; cases: " + Object.keys(cases).join(", "));
    const reference = prepare();
    const browser = await launchBrowser(browserName, launch[caseName]);
    try {
      const page = await openPage(browser, indexPath, reference);
      await run(page, browser);
    } finally {
      await browser.close();
    }
  };
  main().catch((error) => {
    console.error(error.stack || String(error));
    process.exit(1);
  });
}
