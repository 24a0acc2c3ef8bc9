// The page's table of texts: both languages hold the same keys with the same "{names}" (one
// language may leave out a name the other shows), the keys the page's files name are those
// of the table, and each language's access keys lie on distinct letter keys.
//   node page_texts_test.mjs PAGE_FOLDER
import fs from "node:fs";
import path from "node:path";
import vm from "node:vm";

const [folder] = process.argv.slice(2);
const read = (name) => fs.readFileSync(path.join(folder, name), "utf8");
const texts = vm.runInNewContext(read("page_texts.js") + ";PAGE_TEXTS");
const layout = vm.runInNewContext(read("israeli_layout.js") + ";ISRAELI_LAYOUT");
const languages = Object.keys(texts);
const faults = [];

// The names a text fills in, of all its forms.
const names = (entry) => {
  const forms = typeof entry === "string" ? [entry] : [entry.one, entry.other];
  return new Set(forms.flatMap((form) => [...form.matchAll(/\{(\w+)\}/g)].map((m) => m[1])));
};
const within = (some, all) => [...some].every((name) => all.has(name));

// The same keys, each a text or {one, other} alike, with the same names to fill in.
const allKeys = new Set(languages.flatMap((language) => Object.keys(texts[language])));
for (const key of allKeys) {
  const entries = languages.map((language) => texts[language][key]);
  const missing = languages.filter((language, i) => entries[i] === undefined);
  if (missing.length > 0) {
    faults.push(key + " is missing in " + missing.join(", "));
    continue;
  }
  const malformed = entries.filter((entry) => typeof entry === "object"
    ? typeof entry.one !== "string" || typeof entry.other !== "string"
    : typeof entry !== "string");
  if (malformed.length > 0) {
    faults.push(key + " is neither a text nor {one, other}: " + JSON.stringify(malformed));
    continue;
  }
  // A name in one language only is a slip unless the other's names are all within it.
  const [first, ...others] = entries.map(names);
  const forms = new Set(entries.map((entry) => typeof entry));
  if (forms.size !== 1 ||
      others.some((other) => !within(other, first) && !within(first, other))) {
    faults.push(key + " differs in form or names between the languages: " +
      entries.map((entry) => JSON.stringify(entry)).join(" / "));
  }
}

// Every key the page's files name: in the HTML's attributes, and in the scripts (inline ones
// too) as a string of one of the table's own kinds ("bar.mute", "pack.playing"...).
const kinds = new Set([...allKeys].map((key) => key.split(".")[0]));
const used = new Map(); // key -> the file that names it
// The programs (himur.js, himur-author.js) and the page saved for a class, made of the
// others, are not the page's own files.
const pageFiles = fs.readdirSync(folder).filter((name) => /\.(html|js)$/.test(name) &&
  name !== "page_texts.js" && !/^himur[-.]/.test(name));
for (const name of pageFiles) {
  const source = read(name);
  for (const m of source.matchAll(/data-text(?:-[\w-]+)?="([^"]+)"/g)) used.set(m[1], name);
  for (const m of source.matchAll(/data-access(?:-shown)?="([^"]+)"/g)) {
    used.set("access." + m[1], name);
  }
  const scripts = name.endsWith(".js") ? source
    : [...source.matchAll(/<script>([^]*?)<\/script>/g)].map((m) => m[1]).join("\n");
  for (const m of scripts.matchAll(/"([a-zA-Z]+)\.([a-zA-Z]+)"/g)) {
    if (kinds.has(m[1])) used.set(m[1] + "." + m[2], name);
  }
}
for (const [key, name] of used) {
  if (!allKeys.has(key)) faults.push(name + " names " + key + ", which is not in the table");
}
for (const key of allKeys) {
  if (!used.has(key)) faults.push(key + " is in the table but no file of the page names it");
}

// Each access key's letter: a Latin letter, or a Hebrew letter on a Latin letter's key; no
// two controls of one language on one key.
for (const language of languages) {
  const keys = new Map();
  for (const [key, letter] of Object.entries(texts[language])) {
    if (!key.startsWith("access.")) continue;
    const physical = /^[a-z]$/.test(letter) ? letter : layout.byLetter(letter)?.[2];
    if (!physical || !/^[a-z]$/.test(physical)) {
      faults.push(language + " " + key + " is " + JSON.stringify(letter) +
        ", not a letter on a letter key");
    } else if (keys.has(physical)) {
      faults.push(language + " " + key + " shares the key " + physical + " with " +
        keys.get(physical));
    } else {
      keys.set(physical, key);
    }
  }
}

if (faults.length > 0) {
  console.error(faults.join("\n"));
  process.exit(1);
}
console.log(allKeys.size + " texts in " + languages.join(" and ") + ", each named by the page");
