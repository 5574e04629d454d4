// Runs inside velmora.js before the game (--pre-js): lays the fetched data
// under /res/ once it has come and opens the browser's storage at /persist for the settings,
// records and saved game. The settings store replaces its file by renaming a
// finished temporary over it: each such rename is written to the browser's
// storage at once.
if (typeof ENVIRONMENT_IS_PTHREAD === "undefined" || !ENVIRONMENT_IS_PTHREAD) {
  Module.preRun = Module.preRun || [];
  Module.preRun.push(() => {
    // The page's data, when it has all come; the game does not start without.
    addRunDependency("velmora-data");
    const data = Module.velmoraData;
    data.then((files) => {
      for (const file of files) {
        FS.mkdirTree(file.path.substring(0, file.path.lastIndexOf("/")));
        FS.writeFile(file.path, file.bytes);
      }
      removeRunDependency("velmora-data");
    }, () => {});
    Module.velmoraData = null;

    // Without storage (a private window, storage switched off, a full quota)
    // the settings live in memory: the store's writes report a failure
    // (library.js), the game says so as for an unwritable folder on the
    // desktop, and plays on with what it wrote.
    const lost = (why) => {
      if (!Module.velmoraStorageLost) {
        console.warn("velmora: the browser's storage is unavailable (" + why +
          "); nothing will be kept");
      }
      Module.velmoraStorageLost = true;
    };
    Module.velmoraSettingsHome = "/persist";
    FS.mkdir("/persist");
    let syncing = false;
    let again = false;
    const sync = () => {
      if (Module.velmoraStorageLost) return;
      if (syncing) { again = true; return; }
      syncing = true;
      FS.syncfs(false, (error) => {
        syncing = false;
        if (error) lost(error.message || String(error));
        if (again) { again = false; sync(); }
      });
    };
    const rename = FS.rename;
    FS.rename = function (from, to) {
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
      lost(error.message);
    }
    if (!mounted) return;
    addRunDependency("velmora-storage");
    FS.syncfs(true, (error) => {
      if (error) lost(error.message || String(error));
      data.then(chosenLanguage, () => removeRunDependency("velmora-storage"));
    });
    const chosenLanguage = () => {
      // The language chosen in the options, when the page has not fetched
      // its archive yet: the game reads it as it starts.
      const hive = "/persist/velmora/user.reg";
      const stored = FS.analyzePath(hive).exists &&
        FS.readFile(hive, { encoding: "utf8" }).match(/^"Language"="([A-Za-z_]{1,8})"/m);
      const fetching = stored && !FS.analyzePath("/res/lang/" + stored[1] + ".dat").exists &&
        Module.velmoraFetchLanguage ? Module.velmoraFetchLanguage(stored[1]) : null;
      if (!fetching) {
        removeRunDependency("velmora-storage");
        return;
      }
      fetching.then((file) => {
        if (!file) return;
        FS.mkdirTree(file.path.substring(0, file.path.lastIndexOf("/")));
        FS.writeFile(file.path, file.bytes);
      }, (error) => {
        console.warn("velmora: the chosen language could not be loaded:", error.message);
      }).finally(() => removeRunDependency("velmora-storage"));
    };
  });
}
