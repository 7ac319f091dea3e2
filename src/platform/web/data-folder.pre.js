// The data folder lives in the browser's storage (IndexedDB): it is mounted and read before
// main() runs, so that the game finds its save file there as on a desktop. The game flushes it
// after every write and when the page is hidden (web-host.lib.js).
(function () {
  var folder = '/pictile';  // the data folder of src/platform/web/WebHost.cpp
  if (typeof Module['preRun'] === 'function') Module['preRun'] = [Module['preRun']];
  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(function () {
    FS.mkdir(folder);
    FS.mount(IDBFS, {}, folder);
    addRunDependency('pictile-data-folder');
    FS.syncfs(true, function (error) {
      Module['pictileStorageRead'] = !error;
      if (error) {
        console.error('pictile: cannot read the progress kept in this browser (' +
                      (error.message || error) + '); nothing is saved in this tab');
      }
      removeRunDependency('pictile-data-folder');
    });
  });
})();
