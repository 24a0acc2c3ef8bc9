// Files in the file system of one of the page's programs (emscripten's FS): a pack's or a
// quiz's files written with the folders their paths name, and a folder removed whole. The
// folders made are remembered, so that the work grows with the paths, not with the files
// times the depth of their folders.
const FileTree = {
  // The folder `path` and those above it, each made once: `made` holds those that exist.
  makeFolders(fs, path, made = new Set()) {
    const folder = "/" + path.split("/").filter((p) => p !== "").join("/");
    const missing = [];
    const parentOf = (at) => at.slice(0, at.lastIndexOf("/")) || "/";
    for (let at = folder; at !== "/" && !made.has(at); at = parentOf(at)) {
      if (fs.analyzePath(at).exists) {
        made.add(at);
        break;
      }
      missing.push(at);
    }
    for (let i = missing.length - 1; i >= 0; --i) {
      fs.mkdir(missing[i]);
      made.add(missing[i]);
    }
  },

  // Each of `files` ({path, bytes, and the time it was last changed, in ms, or not}) at
  // `root`/path, its folders made.
  write(fs, root, files) {
    const made = new Set();
    for (const file of files) {
      const path = root + "/" + file.path;
      FileTree.makeFolders(fs, path.slice(0, path.lastIndexOf("/")), made);
      fs.writeFile(path, file.bytes);
      if (file.modified !== undefined) fs.utime(path, file.modified, file.modified);
    }
  },

  remove(fs, path) {
    if (!fs.analyzePath(path).exists) return;
    if (fs.isDir(fs.stat(path).mode)) {
      for (const name of fs.readdir(path)) {
        if (name !== "." && name !== "..") FileTree.remove(fs, path + "/" + name);
      }
      fs.rmdir(path);
    } else {
      fs.unlink(path);
    }
  },
};
