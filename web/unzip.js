// Reads the files of a .zip in the page: stored entries as they are, deflated ones through the
// browser's own DecompressionStream; nothing leaves the page. Its errors are the page's texts.
async function unzipFiles(bytes) {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  const kEndOfDirectory = 0x06054b50;
  const kDirectoryEntry = 0x02014b50;
  const kLocalHeader = 0x04034b50;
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
  const files = [];
  for (let i = 0; i < count; ++i) {
    if (at + 46 > bytes.length || view.getUint32(at, true) !== kDirectoryEntry) {
      throw PageLanguage.error("zip.damagedDirectory");
    }
    const method = view.getUint16(at + 10, true);
    const compressedSize = view.getUint32(at + 20, true);
    const size = view.getUint32(at + 24, true);
    const nameLength = view.getUint16(at + 28, true);
    const extraLength = view.getUint16(at + 30, true);
    const commentLength = view.getUint16(at + 32, true);
    const localAt = view.getUint32(at + 42, true);
    const name = new TextDecoder().decode(bytes.subarray(at + 46, at + 46 + nameLength));
    at += 46 + nameLength + extraLength + commentLength;
    if (name.endsWith("/")) continue;
    if (view.getUint32(localAt, true) !== kLocalHeader) {
      throw PageLanguage.error("zip.damagedEntry", { name });
    }
    const dataAt =
      localAt + 30 + view.getUint16(localAt + 26, true) + view.getUint16(localAt + 28, true);
    const data = bytes.subarray(dataAt, dataAt + compressedSize);
    files.push({ name, bytes: await inflateEntry(name, method, data, size) });
  }
  return files;
}

async function inflateEntry(name, method, data, size) {
  if (method === 0) return data.slice();
  if (method !== 8) {
    throw PageLanguage.error("zip.unknownCompression", { name });
  }
  const stream = new Blob([data]).stream().pipeThrough(new DecompressionStream("deflate-raw"));
  const inflated = new Uint8Array(await new Response(stream).arrayBuffer());
  if (inflated.length !== size) throw PageLanguage.error("zip.damagedEntry", { name });
  return inflated;
}
