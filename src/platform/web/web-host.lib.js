// The browser's side of src/platform/web/WebHost.cpp: flushes of the data folder to the browser's
// storage, the page going out of sight, addresses in a new tab and full screen.
mergeInto(LibraryManager.library, {
  // One flush at a time: those asked for while one runs go together in the next, so that every
  // ticket hears of a flush that began after it was asked for.
  $pictileFlushes: { running: false, waiting: [] },

  pictile_web_sync__deps: ['$pictileFlushes'],
  pictile_web_sync: function (ticket) {
    var flushes = pictileFlushes;
    flushes.waiting.push(ticket);
    if (flushes.running) return;
    var start = function () {
      var tickets = flushes.waiting;
      flushes.waiting = [];
      flushes.running = true;
      // Reported once the call that asked has returned, never from within it.
      var done = function (error) {
        Promise.resolve().then(function () { report(error); });
      };
      var report = function (error) {
        flushes.running = false;
        if (error) {
          console.error('pictile: cannot keep the progress in this browser\'s storage: ' +
                        (error.message || error));
        }
        tickets.forEach(function (t) { Module['_pictile_web_synced'](t, error ? 0 : 1); });
        if (flushes.waiting.length) start();
      };
      // Storage that could not be read at the start is never written: it may hold progress that
      // a fresh record would replace. Nor is it once another tab has taken the game over (the
      // page sets pictileStorageLost).
      if (Module['pictileStorageLost']) {
        done(new Error('the game went on in another tab'));
        return;
      }
      if (!Module['pictileStorageRead']) {
        done(new Error('it could not be read when the game started'));
        return;
      }
      try {
        FS.syncfs(false, done);
      } catch (error) {
        done(error);
      }
    };
    start();
  },

  pictile_web_watch_sight: function () {
    var hidden = function () { Module['_pictile_web_hidden'](); };
    document.addEventListener('visibilitychange', function () {
      if (document.visibilityState === 'hidden') hidden();
    });
    // A page leaving for good, or for the back-forward cache, may not be hidden first.
    window.addEventListener('pagehide', hidden);
  },

  // A new tab with no hold on this one.
  pictile_web_open: function (address) {
    window.open(UTF8ToString(address), '_blank', 'noopener');
  },

  // The whole page, whose canvas fills it; the browser asks for a gesture, which the key that
  // got here was a moment ago.
  pictile_web_toggle_full_screen: function () {
    var fail = function (error) {
      console.warn('pictile: cannot switch full screen: ' + (error && error.message || error));
    };
    try {
      if (document.fullscreenElement) {
        document.exitFullscreen().catch(fail);
      } else if (document.documentElement.requestFullscreen) {
        document.documentElement.requestFullscreen({ navigationUI: 'hide' }).catch(fail);
      } else {
        fail('this browser has no full screen for pages');
      }
    } catch (error) {
      fail(error);
    }
  },
});
