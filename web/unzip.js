// Reads the files of a .zip in the page: stored entries as they are, deflated ones through the
// browser's own DecompressionStream; nothing leaves the page. Its errors are the page's texts.
// Every entry is bounded before it is inflated, as the authoring tool bounds a spreadsheet's:
// a file larger than the game reads is refused from the size it declares, an entry that
// inflates past that size is stopped, and all entries of one zip are held to a total, so that
// entries sharing one deflated stream cannot multiply it.
const kPackLimits = {
  fileBytes: 64 * 1024 * 1024, // a content file: the largest the game reads
  zipBytes: 128 * 1024 * 1024, // a .zip, and all its entries read, inflated
  // subject.dat, 32767 question files, three remarks files and the own wrong answers (wrong.dat)
  datEntries: 32767 + 5,
};

function mebibytes(bytes) {
  return bytes / (1024 * 1024);
}

// Throws when a chosen .zip is larger than the page reads, before it is read at all. (Any
// other file chosen goes to the authoring tool, which refuses it with its own message.)
function checkChosenZipSize(name, size) {
  if (size > kPackLimits.zipBytes) {
    throw PageLanguage.error("pack.zipTooLarge",
      { name, mebibytes: mebibytes(kPackLimits.zipBytes) });
  }
}

// The entries whose names `wanted` accepts, as {name, bytes}.
async function unzipFiles(bytes, wanted = () => true) {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  const kEndOfDirectory = 0x06054b50;
  const kDirectoryEntry = 0x02014b50;
  const kLocalHeader = 0x04034b50;
  if (bytes.length > kPackLimits.zipBytes) {
    throw PageLanguage.error("zip.tooLarge", { mebibytes: mebibytes(kPackLimits.zipBytes) });
  }
  let end = -1;
  // The end record is the last 22 bytes, or more when it carries a comment.
  for (let at = bytes.length - 22; at >= Math.max(0, bytes.length - 22 - 65535); --at) {
    if (view.getUint32(at, true) === kEndOfDirectory) {
      end = at;
      break;
    }
  }
  if (end < 0) throw PageLanguage.error("zip.notZip");
  const count = view.getUint16(end + 10, true);
  let at = view.getUint32(end + 16, true);
  // The directory first: every entry wanted is judged by the size it declares before any is
  // inflated.
  const entries = [];
  let declared = 0;
  for (let i = 0; i < count; ++i) {
    if (at + 46 > bytes.length || view.getUint32(at, true) !== kDirectoryEntry) {
      throw PageLanguage.error("zip.damagedDirectory");
    }
    const nameLength = view.getUint16(at + 28, true);
    const entry = {
      method: view.getUint16(at + 10, true),
      compressedSize: view.getUint32(at + 20, true),
      size: view.getUint32(at + 24, true),
      localAt: view.getUint32(at + 42, true),
      name: new TextDecoder().decode(bytes.subarray(at + 46, at + 46 + nameLength)),
    };
    at += 46 + nameLength + view.getUint16(at + 30, true) + view.getUint16(at + 32, true);
    if (entry.name.endsWith("/") || !wanted(entry.name)) continue;
    if (entries.length >= kPackLimits.datEntries) {
      throw PageLanguage.error("zip.tooManyEntries", { count: kPackLimits.datEntries });
    }
    if (entry.size > kPackLimits.fileBytes) {
      throw PageLanguage.error("zip.entryTooLarge",
        { name: entry.name, mebibytes: mebibytes(kPackLimits.fileBytes) });
    }
    declared += entry.size;
    if (declared > kPackLimits.zipBytes) {
      throw PageLanguage.error("zip.unpacksTooLarge",
        { mebibytes: mebibytes(kPackLimits.zipBytes) });
    }
    entries.push(entry);
  }
  const files = [];
  for (const { method, compressedSize, size, localAt, name } of entries) {
    if (localAt + 30 > bytes.length || view.getUint32(localAt, true) !== kLocalHeader) {
      throw PageLanguage.error("zip.damagedEntry", { name });
    }
    const dataAt =
      localAt + 30 + view.getUint16(localAt + 26, true) + view.getUint16(localAt + 28, true);
    const data = bytes.subarray(dataAt, dataAt + compressedSize);
    files.push({ name, bytes: await inflateEntry(name, method, data, size) });
  }
  return files;
}

// The entry's bytes, never more than the `size` it declares: the inflation stops as soon as
// it would pass it.
async function inflateEntry(name, method, data, size) {
  const damaged = () => PageLanguage.error("zip.damagedEntry", { name });
  if (method === 0) {
    if (data.length !== size) throw damaged();
    return data.slice();
  }
  if (method !== 8) {
    throw PageLanguage.error("zip.unknownCompression", { name });
  }
  const reader = new Blob([data]).stream()
    .pipeThrough(new DecompressionStream("deflate-raw")).getReader();
  const inflated = new Uint8Array(size);
  let got = 0;
  for (;;) {
    let piece;
    try {
      piece = await reader.read();
    } catch (error) {
      throw damaged();
    }
    if (piece.done) break;
    if (piece.value.length > size - got) {
      reader.cancel().catch(() => {});
      throw damaged();
    }
    inflated.set(piece.value, got);
    got += piece.value.length;
  }
  if (got !== size) throw damaged();
  return inflated;
}
