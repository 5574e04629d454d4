// The game's own replacements of emscripten's library functions (--js-library).
mergeInto(LibraryManager.library, {
  // With ASYNCIFY, emscripten's fsync waits for the browser's storage, handing
  // the browser its turn from wherever it is called: from the save worker's
  // thread that breaks the suspended frame loop. The storage is written after
  // each completed replace instead (storage.js), so the flush itself is done.
  fd_sync__sig: "ii",
  fd_sync: function (fd) {
    return 0;
  },
});
