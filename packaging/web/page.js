// The page around the game: its loading state, the back key through the browser history, one game
// per origin through the browser's lock, and the service worker that keeps the site for offline
// play. The game reaches this through Module.pictilePage (src/platform/web/PageHooks.cpp).
'use strict';
(() => {
  const texts = {
    en: {
      loading: 'Loading…',
      elsewhere: 'Pictile is open in another tab.',
      elsewhereDetail: 'It starts here by itself when that tab closes.',
      playHere: 'Play here',
      handing: 'Saving in the other tab…',
      moved: 'Pictile went on in another tab.',
      ended: 'Thanks for playing!',
      again: 'Play again',
      failed: 'Pictile could not start.',
      noWasm: 'This browser cannot run WebAssembly.',
    },
    fr: {
      loading: 'Chargement…',
      elsewhere: 'Pictile est ouvert dans un autre onglet.',
      elsewhereDetail: 'Il démarrera ici tout seul quand cet onglet sera fermé.',
      playHere: 'Jouer ici',
      handing: 'Sauvegarde dans l’autre onglet…',
      moved: 'Pictile continue dans un autre onglet.',
      ended: 'Merci d’avoir joué !',
      again: 'Rejouer',
      failed: 'Pictile n’a pas pu démarrer.',
      noWasm: 'Ce navigateur ne peut pas exécuter WebAssembly.',
    },
    ru: {
      loading: 'Загрузка…',
      elsewhere: 'Pictile открыт в другой вкладке.',
      elsewhereDetail: 'Игра начнётся здесь сама, когда та вкладка закроется.',
      playHere: 'Играть здесь',
      handing: 'Сохранение в другой вкладке…',
      moved: 'Игра продолжается в другой вкладке.',
      ended: 'Спасибо за игру!',
      again: 'Играть снова',
      failed: 'Не удалось запустить Pictile.',
      noWasm: 'Этот браузер не поддерживает WebAssembly.',
    },
    es: {
      loading: 'Cargando…',
      elsewhere: 'Pictile está abierto en otra pestaña.',
      elsewhereDetail: 'Empezará aquí solo cuando se cierre esa pestaña.',
      playHere: 'Jugar aquí',
      handing: 'Guardando en la otra pestaña…',
      moved: 'Pictile sigue en otra pestaña.',
      ended: '¡Gracias por jugar!',
      again: 'Jugar otra vez',
      failed: 'Pictile no ha podido arrancar.',
      noWasm: 'Este navegador no puede ejecutar WebAssembly.',
    },
    pt: {
      loading: 'A carregar…',
      elsewhere: 'O Pictile está aberto noutro separador.',
      elsewhereDetail: 'Começa aqui sozinho quando esse separador fechar.',
      playHere: 'Jogar aqui',
      handing: 'A guardar no outro separador…',
      moved: 'O Pictile continua noutro separador.',
      ended: 'Obrigado por jogar!',
      again: 'Jogar de novo',
      failed: 'Não foi possível iniciar o Pictile.',
      noWasm: 'Este navegador não consegue executar WebAssembly.',
    },
    de: {
      loading: 'Wird geladen…',
      elsewhere: 'Pictile ist in einem anderen Tab geöffnet.',
      elsewhereDetail: 'Es startet hier von selbst, wenn jener Tab geschlossen wird.',
      playHere: 'Hier spielen',
      handing: 'Der andere Tab speichert…',
      moved: 'Pictile läuft in einem anderen Tab weiter.',
      ended: 'Danke fürs Spielen!',
      again: 'Nochmal spielen',
      failed: 'Pictile konnte nicht starten.',
      noWasm: 'Dieser Browser kann kein WebAssembly ausführen.',
    },
    it: {
      loading: 'Caricamento…',
      elsewhere: 'Pictile è aperto in un’altra scheda.',
      elsewhereDetail: 'Partirà qui da solo quando quella scheda verrà chiusa.',
      playHere: 'Gioca qui',
      handing: 'Salvataggio nell’altra scheda…',
      moved: 'Pictile continua in un’altra scheda.',
      ended: 'Grazie per aver giocato!',
      again: 'Gioca ancora',
      failed: 'Impossibile avviare Pictile.',
      noWasm: 'Questo browser non può eseguire WebAssembly.',
    },
  };
  const language = (navigator.languages || [navigator.language || 'en'])
    .map((tag) => String(tag).slice(0, 2).toLowerCase())
    .find((code) => code in texts) || 'en';
  const text = texts[language];
  document.documentElement.lang = language;

  const status = document.getElementById('status');
  const message = document.getElementById('message');
  const detail = document.getElementById('detail');
  const bar = document.getElementById('bar');
  const progress = document.getElementById('progress');
  const action = document.getElementById('action');
  const canvas = document.getElementById('canvas');

  // One state of the status layer at a time; none once the game draws.
  function show(state, extra) {
    status.hidden = state === 'playing';
    status.classList.toggle('over', started);
    message.textContent = {
      loading: text.loading, elsewhere: text.elsewhere, handing: text.handing, moved: text.moved,
      ended: text.ended, failed: text.failed,
    }[state] || '';
    const more = state === 'elsewhere' ? text.elsewhereDetail : extra || '';
    detail.textContent = more;
    detail.hidden = !more;
    bar.hidden = state !== 'loading';
    const button = { elsewhere: text.playHere, moved: text.playHere, ended: text.again }[state];
    action.hidden = !button;
    action.textContent = button || '';
    action.onclick = {
      elsewhere: playHere,
      moved: takeBack,
      ended: () => location.reload(),
    }[state] || null;
  }

  // The back key: one entry of our own on top of the page's, so that a back gesture stays here
  // and reaches the game; the entry is put back after each.
  const ours = (state) => state && state.pictile === 'game';
  function keepEntry() {
    if (ours(history.state)) return;
    if (!history.state || history.state.pictile !== 'base') history.replaceState({ pictile: 'base' }, '');
    history.pushState({ pictile: 'game' }, '');
  }
  let backs = 0;
  addEventListener('popstate', (event) => {
    if (ended || ours(event.state)) return;
    if (running) backs++;
    history.pushState({ pictile: 'game' }, '');
  });
  // Where the game quits, the page goes back past its own entry: a tab returns to the page before
  // it, an app on the home screen closes. A tab that has no page before it says goodbye, and so
  // does a scripted run (?script=), which ends on its page.
  function leave() {
    if (new URLSearchParams(location.search).has('script')) {
      show('ended');
      return;
    }
    const before = location.href;
    history.go(ours(history.state) ? -2 : -1);
    setTimeout(() => {
      if (location.href !== before || document.visibilityState === 'hidden') return;
      window.close();
      show('ended');
    }, 600);
  }

  // One game per origin: the tab that holds the lock plays; another waits for it, or asks it to
  // save and stop.
  const lockName = 'pictile-game';
  const takeOverKey = 'pictile-take-over';
  const channel = 'BroadcastChannel' in self ? new BroadcastChannel(lockName) : null;
  let started = false;  // the game's code is loading or running in this tab
  let running = false;  // its frame loop runs
  let ended = false;
  let stopAsked = false;
  let finish = null;  // resolves the lock's hold once the game has ended and saved
  let waiting = null;  // the queued request for the lock, while another tab plays

  function hold() {
    return new Promise((resolve) => {
      finish = resolve;
      loadGame();
    });
  }
  function begin() {
    if (!navigator.locks) {
      loadGame();
      return;
    }
    navigator.locks.request(lockName, { ifAvailable: true }, (lock) => (lock ? hold() : queue()))
      .catch(lost);
  }
  function queue() {
    show('elsewhere');
    waiting = new AbortController();
    navigator.locks.request(lockName, { signal: waiting.signal }, () => {
      waiting = null;
      return hold();
    }).catch((error) => { if (error.name !== 'AbortError') lost(error); });
    if (sessionStorage.getItem(takeOverKey)) {
      sessionStorage.removeItem(takeOverKey);
      playHere();
    }
  }
  // Asks the tab that plays to save and stop; one that does not answer (frozen, or hung) loses
  // the lock after a while.
  function playHere() {
    if (channel) channel.postMessage('yield');
    show('handing');
    setTimeout(() => {
      if (!waiting) return;
      waiting.abort();
      waiting = null;
      navigator.locks.request(lockName, { steal: true }, hold).catch(lost);
    }, channel ? 5000 : 0);
  }
  // This tab stopped for another: playing here again reloads it, and the new page asks.
  function takeBack() {
    sessionStorage.setItem(takeOverKey, '1');
    location.reload();
  }
  if (channel) {
    channel.onmessage = (event) => {
      if (event.data === 'yield' && started && !ended) stopAsked = true;
    };
  }
  // The lock was taken from this tab (it did not answer in time): the other tab owns the save
  // now, so this one writes nothing more to the browser's storage, and stops.
  function lost(error) {
    if (error && error.name === 'AbortError' && started) {
      stopAsked = true;
      if (self.Module) self.Module.pictileStorageLost = true;  // its flushes write nothing then
      if (!running) show('moved');
      return;
    }
    console.error('pictile: the lock between tabs failed:', error);
    if (!started) loadGame();
  }

  // The game has ended and its last flush of the save folder has reported.
  function gameEnded() {
    running = false;
    ended = true;
    if (finish) finish();
    if (stopAsked) show('moved');
    else leave();
  }

  function fail(what) {
    console.error('pictile:', what);
    ended = true;
    running = false;
    show('failed', String(what || ''));
    if (finish) finish();
  }

  function loadScript(src) {
    return new Promise((resolve, reject) => {
      const script = document.createElement('script');
      script.src = src;
      script.onload = resolve;
      script.onerror = () => reject(new Error(`${src} did not load`));
      document.body.appendChild(script);
    });
  }

  function loadGame() {
    if (started) return;
    started = true;
    show('loading');
    if (typeof WebAssembly !== 'object') {
      fail(text.noWasm);
      return;
    }
    self.Module = {
      canvas,
      print: (line) => console.log(line),
      printErr: (line) => console.error(line),
      // "Downloading data... (loaded/total)" while the data package comes
      setStatus: (line) => {
        const parts = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(line || '');
        if (parts) progress.style.width = `${(100 * parts[1]) / parts[2]}%`;
      },
      onAbort: fail,
      pictilePage: {
        takeBack: () => (backs > 0 ? (backs--, 1) : 0),
        takeStop: () => (stopAsked ? 1 : 0),
        framePresented: () => {
          running = true;
          performance.mark('pictile-first-frame');
          keepOffline();
          progress.style.width = '100%';
          show('playing');
          if (stopAsked) return;
          keepEntry();
        },
        gameEnded,
      },
    };
    loadScript('pictile.data.js').then(() => loadScript('pictile.js')).catch(fail);
  }

  canvas.addEventListener('contextmenu', (event) => event.preventDefault());
  // Back on the page from the browser's cache after the game quit: the same goodbye.
  addEventListener('pageshow', (event) => {
    if (event.persisted && ended && !stopAsked) show('ended');
  });
  // The service worker keeps the site for offline play. It starts once the game draws: by then
  // the page has every file, which the worker then takes from the browser's cache after a
  // check with the server instead of downloading it again.
  function keepOffline() {
    if (!('serviceWorker' in navigator)) return;
    navigator.serviceWorker.register('sw.js').catch((error) => {
      console.warn('pictile: offline play is off, the service worker did not register:', error);
    });
  }
  begin();
})();
