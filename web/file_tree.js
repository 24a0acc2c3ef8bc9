// Files in the file system of one of the page's programs (emscripten's FS): a pack's or a
// quiz's files written with the folders their paths name, and a folder removed whole.
const FileTree = {
  makeFolders(fs, path) {
    let at = "";
    for (const part of path.split("/").filter((p) => p !== "")) {
      at += "/" + part;
      if (!fs.analyzePath(at).exists) fs.mkdir(at);
    }
  },

  // Each of `files` ({path, bytes, and the time it was last changed, in ms, or not}) at
  // `root`/path, its folders made.
  write(fs, root, files) {
    for (const file of files) {
      const path = root + "/" + file.path;
      FileTree.makeFolders(fs, path.slice(0, path.lastIndexOf("/")));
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
