// Practice kept in this browser, for its player: the game hands the page its
// practice log as it is played, and the page keeps each session in the
// browser's own database (IndexedDB). Nothing is sent anywhere. The adult's
// Practice view reports on the kept sessions with the game's own report,
// exports them, imports them from other devices and deletes them.
'use strict';

(function () {
  const databaseName = 'velloquintarix';
  const storeName = 'sessions';
  const playerChoice = 'velloquintarix.player';
  const playerList = 'velloquintarix.players';
  const defaultPlayer = 'Player 1';
  // A closed tab or a crash loses at most this much of the session.
  const keepEveryMillis = 1000;

  const playerSelect = document.getElementById('player');
  const practiceView = document.getElementById('practice');
  const notice = document.getElementById('practice-notice');

  // The practice log is read by the game's own reader (Module.vq.practiceRead
  // and the rest, WebLibrary.js): a log's sessions, each with its player and
  // the key it is kept under, what stops it reading, which sessions to keep
  // once, the name of an export file.

  // --- the database ---------------------------------------------------------

  let database = null;
  let opened = null;  // the database once open, for saves that must begin at once
  function openDatabase() {
    if (!database) {
      database = new Promise(function (resolve, reject) {
        const request = indexedDB.open(databaseName, 1);
        request.onupgradeneeded = function () {
          const store = request.result.createObjectStore(storeName, {keyPath: 'id'});
          store.createIndex('player', 'player');
        };
        request.onsuccess = function () {
          opened = request.result;
          resolve(opened);
        };
        request.onerror = function () { reject(request.error); };
      });
    }
    return database;
  }

  function transactionOn(db, mode, work) {
    return new Promise(function (resolve, reject) {
      const t = db.transaction(storeName, mode);
      let result;
      try {
        result = work(t.objectStore(storeName));
      } catch (error) {
        try {
          t.abort();  // what the work asked for before it failed is not done either
        } catch (finished) { /* the browser has ended it already */ }
        throw error;
      }
      // Asked for at once, so that a save on pagehide is written before the page goes.
      if (t.commit) t.commit();
      t.oncomplete = function () { resolve(result && 'result' in result ? result.result : undefined); };
      t.onerror = t.onabort = function () { reject(t.error); };
    });
  }

  // Begun at once once the database is open: the database runs its
  // transactions in the order they were begun, so the last save wins.
  function transaction(mode, work) {
    if (opened) return transactionOn(opened, mode, work);
    return openDatabase().then(function (db) { return transactionOn(db, mode, work); });
  }

  const allSessions = function () { return transaction('readonly', function (s) { return s.getAll(); }); };
  const putSession = function (record) { return transaction('readwrite', function (s) { s.put(record); }); };

  // --- the session being played -----------------------------------------

  const live = {id: null, hasGame: false, player: currentPlayer(), began: Date.now(), text: '', saved: 0, timer: 0,
                saving: null, refused: false, dropped: false};

  // A deletion is told to the other open tabs of the page through the
  // browser's storage, which they share: a tab playing a session of a player
  // whose practice was deleted after it began drops it rather than put it back.
  const deletions = 'velloquintarix.deleted';
  const deletionsKept = 100;
  function deletionsMade() {
    try { return JSON.parse(localStorage.getItem(deletions) || '[]'); } catch (e) { return []; }
  }
  function tellDeletion(player) {
    try {
      localStorage.setItem(deletions, JSON.stringify(deletionsMade().concat({player: player, at: Date.now()})
                                                                    .slice(-deletionsKept)));
    } catch (e) { /* without storage a deletion holds for this tab */ }
  }
  function liveDeleted() {
    return deletionsMade().some(function (d) {
      return d.at >= live.began && (d.player === null || d.player === live.player);
    });
  }

  function refusalReason(error) {
    return error && error.name === 'QuotaExceededError' ? 'its storage is full'
                                                          : (error && error.message) || 'storage refused';
  }

  function showNotice(text) {
    notice.textContent = text;
    notice.hidden = !text;
  }

  // The session's key and whether a game began in it, as the game reads the
  // log so far. A page opened and left without a game played keeps nothing.
  function readLive() {
    if ((live.id && live.hasGame) || !Module.vq.practiceRead) return;
    const session = Module.vq.practiceRead(live.text).sessions[0];
    if (!session) return;
    live.id = live.id || session.key;
    live.hasGame = session.hasGame;
  }

  function keepLive() {
    clearTimeout(live.timer);
    live.timer = 0;
    if (!live.dropped && liveDeleted()) live.dropped = true;
    readLive();
    if (!live.id || !live.hasGame || live.refused || live.dropped || live.saved === live.text.length) return live.saving || Promise.resolve();
    const length = live.text.length;
    const record = {id: live.id, player: live.player, text: live.text, kept: Date.now()};
    // Begun now, not after the save before it: on pagehide the page may be
    // gone before a promise lets it begin.
    live.saving = putSession(record).then(function () {
      live.saved = Math.max(live.saved, length);
    }, function (error) {
      live.refused = true;
      showNotice('This browser refused to keep the practice (' + refusalReason(error) +
                 '): the game goes on, but this session is not kept.');
    });
    return live.saving;
  }

  function onPractice(text) {
    live.text += text;
    if (!live.timer) live.timer = setTimeout(keepLive, keepEveryMillis);
  }

  // What the game wrote last goes to the database when the page is closed or hidden.
  window.addEventListener('pagehide', keepLive);
  document.addEventListener('visibilitychange', function () { if (document.hidden) keepLive(); });

  // --- players ------------------------------------------------------------

  function currentPlayer() {
    try { return localStorage.getItem(playerChoice) || defaultPlayer; } catch (e) { return defaultPlayer; }
  }

  function rememberedPlayers() {
    try { return JSON.parse(localStorage.getItem(playerList) || '[]'); } catch (e) { return []; }
  }

  function remember(player) {
    try {
      const players = rememberedPlayers();
      if (!players.includes(player)) players.push(player);
      localStorage.setItem(playerList, JSON.stringify(players));
      localStorage.setItem(playerChoice, player);
    } catch (e) { /* a browser without storage plays on with the player it has */ }
  }

  function fillPlayers(extra) {
    const names = Array.from(new Set([live.player].concat(rememberedPlayers(), extra || []))).sort();
    playerSelect.replaceChildren();
    names.forEach(function (name) { playerSelect.add(new Option(name, name, false, name === live.player)); });
    playerSelect.add(new Option('Add a player…', ''));
  }

  // Another player starts a session of their own: what was played so far is kept for the one before.
  async function choosePlayer(player) {
    remember(player);
    await keepLive();
    location.reload();
  }

  playerSelect.addEventListener('change', function () {
    if (playerSelect.value) {
      choosePlayer(playerSelect.value);
      return;
    }
    playerSelect.value = live.player;
    playerSelect.blur();
    openView('add');
  });

  // --- the Practice view --------------------------------------------------

  function hold(held) {
    if (Module._vq_hold_for_page) Module._vq_hold_for_page(held ? 1 : 0);
  }

  // While the view is open the keys are the view's: the game's own listener,
  // added after this one, does not hear them.
  ['keydown', 'keyup'].forEach(function (type) {
    window.addEventListener(type, function (event) {
      if (!practiceView.hidden) event.stopImmediatePropagation();
    }, true);
  });

  function byPlayer(sessions) {
    const players = new Map();
    sessions.forEach(function (session) {
      if (!players.has(session.player)) players.set(session.player, []);
      players.get(session.player).push(session);
    });
    return new Map(Array.from(players).sort(function (a, b) { return a[0].localeCompare(b[0]); }));
  }

  const joined = function (sessions) { return sessions.map(function (s) { return s.text; }).join(''); };

  // The game's report of the sessions given, as a page of its own.
  function reportOf(sessions) {
    if (!Module.vq.practiceReport) return '<p>The game is still loading.</p>';
    return Module.vq.practiceReport(joined(sessions));
  }

  function exportSessions(sessions, who) {
    if (!Module.vq.practiceExportName) return;
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([joined(sessions)], {type: 'text/plain'}));
    link.download = Module.vq.practiceExportName(who);
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 1000);
  }

  async function deleteSessions(player) {
    const question = player === null ? 'Delete the practice of every player kept in this browser?'
                                     : 'Delete all of ' + player + '\u2019s practice kept in this browser?';
    if (!confirm(question)) return;
    tellDeletion(player);
    const sessions = await allSessions();
    await transaction('readwrite', function (store) {
      sessions.forEach(function (s) { if (player === null || s.player === player) store.delete(s.id); });
    });
    // The session being played goes with the rest.
    if (player === null || player === live.player) live.dropped = true;
    importNote = '';
    showView();
  }

  // Sessions from files of other devices: the same session twice is kept once,
  // the more complete of the two, by the game's own rule; two players'
  // sessions are never one.
  async function importFiles(files) {
    if (!Module.vq.practiceRead) return;
    let added = 0, known = 0, unreadable = 0;
    const later = [];
    try {
      const kept = await allSessions();
      const found = [];
      for (const file of files) {
        const read = Module.vq.practiceRead(await file.text());
        if (read.sessions.length === 0) unreadable += 1;
        found.push(...read.sessions);
      }
      const texts = kept.map(function (s) { return s.text; }).concat(found.map(function (s) { return s.lines; }));
      const keep = new Set(Module.vq.practiceKeptOnce(texts.join('')));
      await transaction('readwrite', function (store) {
        // A longer save takes the place of the one kept; the session being played stays.
        kept.forEach(function (s, i) { if (!keep.has(i) && s.id !== live.id) store.delete(s.id); });
        found.forEach(function (s, i) {
          if (!keep.has(kept.length + i)) {
            known += 1;
            return;
          }
          store.put({id: s.key, player: s.player || 'Unnamed', text: s.lines, kept: Date.now()});
          added += 1;
          // Kept for a later version of the page, which can report it; this one says why it cannot.
          if (s.leftOut) later.push(s.leftOut);
        });
      });
    } catch (error) {
      // One transaction: a refusal keeps none of them, and takes nothing kept away.
      importNote = 'No session imported: this browser refused to keep them (' + refusalReason(error) + ').';
      showView();
      return;
    }
    importNote = added + ' session' + (added === 1 ? '' : 's') + ' imported' +
                 (known ? ', ' + known + ' already kept' : '') +
                 (unreadable ? ', ' + unreadable + ' file' + (unreadable === 1 ? '' : 's') + ' with no practice' : '') +
                 (later.length ? '; kept but left out of the report: ' + later.join('; ') : '') + '.';
    showView();
  }
  let importNote = '';

  function element(tag, attributes, children) {
    const e = document.createElement(tag);
    Object.entries(attributes || {}).forEach(function ([name, value]) {
      if (name === 'onclick') e.addEventListener('click', value);
      else if (name === 'text') e.textContent = value;
      else e.setAttribute(name, value);
    });
    (children || []).forEach(function (child) { e.append(child); });
    return e;
  }

  // Only the latest of the views asked for is shown: one asked for earlier may come later.
  let viewsAsked = 0;
  async function showView(mode) {
    const content = document.getElementById('practice-content');
    const asked = ++viewsAsked;
    await keepLive();
    let players;
    try {
      players = byPlayer(await allSessions());
      if (asked !== viewsAsked) return;
    } catch (error) {
      content.replaceChildren(element('p', {text: 'This browser keeps no practice here (' +
                                                  ((error && error.message) || 'its storage is not open to the page') + ').'}));
      return;
    }
    const parts = [];
    if (mode === 'add') {
      const name = element('input', {id: 'new-player', type: 'text', maxlength: '60', autocomplete: 'off',
                                      'aria-label': 'The new player\u2019s name'});
      const add = element('form', {id: 'add-player'}, [
        element('label', {for: 'new-player', text: 'New player\u2019s name '}), name,
        element('button', {type: 'submit', text: 'Add and play'})]);
      add.addEventListener('submit', function (event) {
        event.preventDefault();
        const player = name.value.trim();
        if (player) choosePlayer(player);
      });
      parts.push(add);
      setTimeout(function () { name.focus(); }, 0);
    }
    const picker = element('input', {id: 'import-files', type: 'file', multiple: '', accept: '.vqp,text/plain'});
    picker.addEventListener('change', function () { importFiles(Array.from(picker.files)); });
    parts.push(element('div', {class: 'practice-actions'}, [
      element('label', {class: 'button', for: 'import-files', text: 'Import…'}), picker,
      element('button', {id: 'practice-export-all', type: 'button', text: 'Export all players',
                         onclick: function () { exportSessions(Array.from(players.values()).flat(), 'all'); }}),
      element('button', {id: 'practice-delete-all', type: 'button', text: 'Delete all', onclick: function () { deleteSessions(null); }})]));
    if (importNote) parts.push(element('p', {id: 'import-note', role: 'status', text: importNote}));
    if (players.size === 0) parts.push(element('p', {text: 'No practice is kept in this browser yet.'}));
    players.forEach(function (sessions, player) {
      const frame = element('iframe', {class: 'practice-report', sandbox: '', title: 'The report of ' + player});
      frame.srcdoc = reportOf(sessions);
      parts.push(element('section', {class: 'practice-player', 'data-player': player}, [
        element('h3', {text: player + ' \u2014 ' + sessions.length + ' session' + (sessions.length === 1 ? '' : 's')}),
        element('div', {class: 'practice-actions'}, [
          element('button', {class: 'export', type: 'button', text: 'Export',
                             onclick: function () { exportSessions(sessions, player); }}),
          element('button', {class: 'delete', type: 'button', text: 'Delete',
                             onclick: function () { deleteSessions(player); }})]),
        frame]));
    });
    content.replaceChildren(...parts);
  }

  function openView(mode) {
    hold(true);
    practiceView.hidden = false;
    document.body.classList.add('practice-open');
    showView(mode);
  }

  function closeView() {
    practiceView.hidden = true;
    document.body.classList.remove('practice-open');
    importNote = '';
    hold(false);
  }

  document.getElementById('practice-open').addEventListener('click', function (event) {
    event.currentTarget.blur();
    openView();
  });
  document.getElementById('practice-close').addEventListener('click', closeView);
  // Another tab's deletion shows in an open view at once.
  window.addEventListener('storage', function (event) {
    if (event.key === deletions && !practiceView.hidden) showView();
  });
  practiceView.addEventListener('dragover', function (event) { event.preventDefault(); });
  practiceView.addEventListener('drop', function (event) {
    event.preventDefault();
    importFiles(Array.from(event.dataTransfer.files));
  });

  // "Start again" waits until the session is kept.
  document.getElementById('again').addEventListener('click', function (event) {
    event.stopImmediatePropagation();
    keepLive().then(function () { location.reload(); });
  }, true);

  if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function () {});
  fillPlayers();
  allSessions().then(function (sessions) { fillPlayers(sessions.map(function (s) { return s.player; })); },
                     function () {});

  // The game's side (WebLibrary.js) finds these under Module.vq.
  Module.vq.onPractice = onPractice;
  Module.vq.player = function () { return live.player; };
  const ended = Module.vq.onEnded;
  Module.vq.onEnded = function (exitStatus, message) {
    ended(exitStatus, message);
    if (message) return;
    keepLive().then(function () {
      const text = document.getElementById('ended-text');
      text.textContent += live.refused || live.dropped ? ' This session is not kept.'
                                       : ' The session is kept for ' + live.player + ' in this browser.';
    });
  };
  // For the tests: the promise of the session kept as far as it was played.
  window.vqKeepPractice = keepLive;
})();
