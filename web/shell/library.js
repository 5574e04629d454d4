// The game's own replacements of emscripten's library functions (--js-library).
mergeInto(LibraryManager.library, {
  // With ASYNCIFY, emscripten's fsync waits for the browser's storage, handing
  // the browser its turn from wherever it is called: from the save worker's
  // thread that breaks the suspended frame loop. The storage is written after
  // each completed replace instead (storage.js), so a file's flush is done.
  // A folder's flush is the settings store's last step: it fails while the
  // storage is lost (unavailable, or it refused a write), so the game tells
  // the player as for an unwritable folder, and keeps what it wrote for the
  // rest of the session.
  fd_sync__proxy: "sync",
  fd_sync__deps: ["$FS"],
  fd_sync__sig: "ii",
  fd_sync: function (fd) {
    var stream = FS.getStream(fd);
    if (!stream) return 8; // EBADF
    if (Module.velmoraStorageLost && FS.isDir(stream.node.mode) &&
        stream.path.indexOf("/persist") === 0) {
      return 29; // EIO
    }
    return 0;
  },
});
