// Runs inside velmora.js before the game (--pre-js): lays the fetched data
// under /res/ and opens the browser's storage at /persist for the settings,
// records and saved game. The settings store replaces its file by renaming a
// finished temporary over it: each such rename is made durable at once.
if (typeof ENVIRONMENT_IS_PTHREAD === "undefined" || !ENVIRONMENT_IS_PTHREAD) {
  Module.preRun = Module.preRun || [];
  Module.preRun.push(() => {
    for (const file of Module.velmoraFiles || []) {
      FS.mkdirTree(file.path.substring(0, file.path.lastIndexOf("/")));
      FS.writeFile(file.path, file.bytes);
    }
    Module.velmoraFiles = null;

    // Without storage (a private window, storage switched off, a full quota)
    // the settings folder is one that cannot be made: the game says so, as
    // for an unwritable folder on the desktop, and plays on.
    const unavailable = () => {
      console.warn("velmora: the browser's storage is unavailable; nothing will be kept");
      if (!FS.analyzePath("/persist-unavailable").exists) FS.writeFile("/persist-unavailable", "");
      Module.velmoraSettingsHome = "/persist-unavailable";
    };
    Module.velmoraSettingsHome = "/persist";
    FS.mkdir("/persist");
    let syncFailed = false;
    let syncing = false;
    let again = false;
    const sync = () => {
      if (syncing) { again = true; return; }
      syncing = true;
      FS.syncfs(false, (error) => {
        syncing = false;
        if (error) {
          syncFailed = true;
          console.warn("velmora: the browser's storage refused a write:", error);
        }
        if (again) { again = false; sync(); }
      });
    };
    const rename = FS.rename;
    FS.rename = function (from, to) {
      // A write the storage refused before: this one fails, and the game says so.
      if (syncFailed && to.startsWith("/persist/")) throw new FS.ErrnoError(28);
      const result = rename.apply(this, arguments);
      if (to.startsWith("/persist/")) sync();
      return result;
    };
    Module.velmoraSync = sync;
    let mounted = false;
    try {
      if (typeof indexedDB === "undefined" || !indexedDB) throw new Error("no IndexedDB");
      FS.mount(IDBFS, {}, "/persist");
      mounted = true;
    } catch (error) {
      unavailable();
    }
    if (!mounted) return;
    addRunDependency("velmora-storage");
    FS.syncfs(true, (error) => {
      if (error) {
        try { FS.unmount("/persist"); } catch (e) { /* left as it is */ }
        unavailable();
      }
      removeRunDependency("velmora-storage");
    });
  });
}
