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

  // The practice log is read by the game's own reader: the session being
  // played by the game's module (Module.vq.practiceRead, WebLibrary.js), and
  // the name of an export file; a log's sessions, each with its player and
  // the key it is kept under, which sessions to keep once, and the report by
  // the practice module, which only this view loads (loadPracticeModule).

  // --- the practice module --------------------------------------------------

  // The reading of imported files, keeping each session once and the report:
  // a WebAssembly module of its own (velloquintarix-practice-BUILD.js),
  // loaded when the view first opens, so that a game downloads none of it.
  // Its read, keptOnce and report (web_practice_calls.js) take a text.
  let practiceModule = null;
  function loadPracticeModule() {
    if (!practiceModule) {
      practiceModule = new Promise(function (resolve, reject) {
        const script = document.createElement('script');
        script.src = 'velloquintarix-practice-@VQ_BUILD@.js';
        script.onload = function () { VqPractice().then(resolve, reject); };
        script.onerror = function () { reject(new Error('the practice module did not load')); };
        document.head.append(script);
      });
      // Asked for again the next time, should this time fail.
      practiceModule.catch(function () { practiceModule = null; });
    }
    return practiceModule;
  }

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
    live.session = session.id;
    live.hasGame = session.hasGame;
  }

  function keepLive() {
    clearTimeout(live.timer);
    live.timer = 0;
    if (!live.dropped && liveDeleted()) live.dropped = true;
    readLive();
    if (!live.id || !live.hasGame || live.refused || live.dropped || live.saved === live.text.length) return live.saving || Promise.resolve();
    const length = live.text.length;
    const record = {id: live.id, player: live.player, session: live.session, text: live.text, kept: Date.now()};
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

  // A player's report is made when its frame comes into what the view
  // shows: a class's reports are made and laid out as the teacher scrolls
  // to them, not all before the view shows.
  const sessionsOfFrame = new WeakMap();
  const reportsDue = new IntersectionObserver(function (entries) {
    entries.forEach(function (entry) {
      if (!entry.isIntersecting) return;
      reportsDue.unobserve(entry.target);
      fillReport(entry.target);
    });
  }, {root: practiceView});

  function fillReport(frame) {
    loadPracticeModule().then(function (practice) {
      frame.srcdoc = practice.report(joined(sessionsOfFrame.get(frame)));
    }, function (error) {
      const page = document.implementation.createHTMLDocument('');
      page.body.append(element('p', {text: 'The report could not be made here (' + error.message + ').'}));
      frame.srcdoc = page.documentElement.outerHTML;
    });
  }

  function reportFrame(player, sessions) {
    const frame = element('iframe', {class: 'practice-report', sandbox: '', title: 'The report of ' + player});
    sessionsOfFrame.set(frame, sessions);
    reportsDue.observe(frame);
    return frame;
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

  // Each file's sessions as the practice module reads them, read by a few
  // workers side by side (practice-reader.js), in the files' order.
  const readersAtMost = 4;
  function readFiles(files) {
    const readers = Math.max(1, Math.min(files.length, navigator.hardwareConcurrency || 2, readersAtMost));
    const reads = new Array(files.length);
    let next = 0;
    const reader = function () {
      const worker = new Worker('practice-reader.js');
      const readNext = function () {
        if (next >= files.length) return Promise.resolve();
        const at = next++;
        return files[at].arrayBuffer().then(function (bytes) {
          return new Promise(function (resolve, reject) {
            worker.onmessage = function (event) {
              if (event.data.error) reject(new Error(event.data.error));
              else resolve(event.data.read);
            };
            worker.onerror = function (event) {
              event.preventDefault();
              reject(new Error(event.message || 'the practice module did not load'));
            };
            worker.postMessage(bytes, [bytes]);
          });
        }).then(function (read) {
          reads[at] = read;
          return readNext();
        });
      };
      return readNext().finally(function () { worker.terminate(); });
    };
    return Promise.all(Array.from({length: readers}, reader)).then(function () { return reads; });
  }

  // Of the sessions kept and found, the places (kept first, then found) of
  // those to keep, by the game's rule. Only sessions of one id can be saves
  // of one session: the others are kept without being read once more. A
  // session kept before the database said its id may be any.
  function keptOnce(practice, kept, found) {
    const ids = kept.map(function (s) { return s.session; }).concat(found.map(function (s) { return s.id; }));
    const seen = new Map();
    ids.forEach(function (id) { seen.set(id, (seen.get(id) || 0) + 1); });
    const keep = new Set();
    const asked = [];
    ids.forEach(function (id, i) {
      if (id === undefined || seen.get(id) > 1) asked.push(i);
      else keep.add(i);
    });
    if (asked.length) {
      const texts = asked.map(function (i) { return i < kept.length ? kept[i].text : found[i - kept.length].lines; });
      practice.keptOnce(texts.join('')).forEach(function (place) { keep.add(asked[place]); });
    }
    return keep;
  }

  // Sessions from files of other devices: the same session twice is kept once,
  // the more complete of the two, by the game's own rule; two players'
  // sessions are never one.
  async function importFiles(files) {
    let added = 0, known = 0, unreadable = 0;
    const later = [];
    try {
      const practice = await loadPracticeModule();
      await keepLive();
      const kept = await allSessions();
      const found = [];
      for (const read of await readFiles(files)) {
        if (read.sessions.length === 0) unreadable += 1;
        found.push(...read.sessions);
      }
      const keep = keptOnce(practice, kept, found);
      // A longer save takes the place of the one kept; the session being played stays.
      const gone = kept.filter(function (s, i) { return !keep.has(i) && s.id !== live.id; });
      const records = [];
      found.forEach(function (s, i) {
        if (keep.has(kept.length + i)) {
          records.push({id: s.key, player: s.player || 'Unnamed', session: s.id, text: s.lines, kept: Date.now()});
          // Kept for a later version of the page, which can report it; this one says why it cannot.
          if (s.leftOut) later.push(s.leftOut);
        } else {
          known += 1;
        }
      });
      const writing = transaction('readwrite', function (store) {
        gone.forEach(function (s) { store.delete(s.id); });
        records.forEach(function (record) { store.put(record); });
      });
      added = records.length;
      // What the database holds once it is written, in its order: the view
      // shows it while the database writes, and the note comes once it is kept.
      const now = new Map(kept.map(function (s) { return [s.id, s]; }));
      gone.forEach(function (s) { now.delete(s.id); });
      records.forEach(function (record) { now.set(record.id, record); });
      const stored = Array.from(now.keys()).sort(indexedDB.cmp.bind(indexedDB))
        .map(function (id) { return now.get(id); });
      importNote = '';
      showView(undefined, stored);
      await writing;
      importNote = added + ' session' + (added === 1 ? '' : 's') + ' imported' +
                   (known ? ', ' + known + ' already kept' : '') +
                   (unreadable ? ', ' + unreadable + ' file' + (unreadable === 1 ? '' : 's') + ' with no practice'
                               : '') +
                   (later.length ? '; kept but left out of the report: ' + later.join('; ') : '') + '.';
      showView(undefined, stored);
    } catch (error) {
      // One transaction: a refusal keeps none of them, and takes nothing kept away.
      importNote = error instanceof DOMException
        ? 'No session imported: this browser refused to keep them (' + refusalReason(error) + ').'
        : 'No session imported: the files could not be read here (' + error.message + ').';
      showView();
    }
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

  // The sections shown, by player, and the sessions each shows: a player
  // whose sessions are as they were keeps the section, its report laid out.
  let shownSections = new Map();
  const signatureOf = function (sessions) {
    return sessions.map(function (s) { return s.id + '\u0000' + s.text.length; }).join('\u0001');
  };

  // The parent's children made the parts, without taking out and putting
  // back those already in place: a frame taken out of the page loses its report.
  function placeChildren(parent, parts) {
    const wanted = new Set(parts);
    Array.from(parent.children).forEach(function (child) { if (!wanted.has(child)) child.remove(); });
    parts.forEach(function (part, i) {
      if (parent.children[i] !== part) parent.insertBefore(part, parent.children[i] || null);
    });
  }

  // Only the latest of the views asked for is shown: one asked for earlier may come later.
  let viewsAsked = 0;
  // sessions: what the database holds, when it is known already.
  async function showView(mode, sessions) {
    const content = document.getElementById('practice-content');
    const asked = ++viewsAsked;
    await keepLive();
    let players;
    try {
      players = byPlayer(sessions || await allSessions());
      if (asked !== viewsAsked) return;
    } catch (error) {
      shownSections = new Map();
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
    const sections = new Map();
    players.forEach(function (sessions, player) {
      const signature = signatureOf(sessions);
      const shown = shownSections.get(player);
      const section = shown && shown.signature === signature ? shown.section : playerSection(player, sessions);
      sections.set(player, {signature: signature, section: section});
      parts.push(section);
    });
    shownSections = sections;
    placeChildren(content, parts);
  }

  function playerSection(player, sessions) {
    return element('section', {class: 'practice-player', 'data-player': player}, [
      element('h3', {text: player + ' \u2014 ' + sessions.length + ' session' + (sessions.length === 1 ? '' : 's')}),
      element('div', {class: 'practice-actions'}, [
        element('button', {class: 'export', type: 'button', text: 'Export',
                           onclick: function () { exportSessions(sessions, player); }}),
        element('button', {class: 'delete', type: 'button', text: 'Delete',
                           onclick: function () { deleteSessions(player); }})]),
      reportFrame(player, sessions)]);
  }

  function openView(mode) {
    // Its download begins while the view reads the database.
    loadPracticeModule().catch(function () {});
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
