// The keys on the screen, for a tablet or a phone with no keyboard. Each one
// hands the game the KeyboardEvent of its real key, so the game, its journal
// and a replay cannot tell them apart; a real key lights its key here too.
'use strict';

(function () {
  const stage = document.getElementById('stage');
  const screen = document.getElementById('screen');
  const toggle = document.getElementById('pad-toggle');
  const groups = {left: document.getElementById('pad-left'), right: document.getElementById('pad-right')};
  const choiceName = 'velloquintarix.keys-on-screen';

  // Every key that the title, the options menu, a game and the score screen
  // act on: where it sits (pad.css places the areas), what it says, the
  // KeyboardEvent it sends, and the other keys of the game's that light it.
  const keys = [
    {group: 'left', area: 'd1', label: '1', code: 'Digit1', key: '1'},
    {group: 'left', area: 'd2', label: '2', code: 'Digit2', key: '2'},
    {group: 'left', area: 'd3', label: '3', code: 'Digit3', key: '3'},
    {group: 'left', area: 'd4', label: '4', code: 'Digit4', key: '4'},
    {group: 'left', area: 'd5', label: '5', code: 'Digit5', key: '5'},
    {group: 'left', area: 'left', label: '◀', name: 'Launcher left', code: 'ArrowLeft', key: 'ArrowLeft',
     also: ['j', 'a', '<', ',']},
    {group: 'left', area: 'up', label: '▲', hint: 'K', name: 'Answer up', code: 'KeyK', key: 'k', also: ['s']},
    {group: 'left', area: 'down', label: '▼', hint: 'X', name: 'Answer down', code: 'KeyX', key: 'x',
     also: ['m']},
    {group: 'left', area: 'yes', label: 'Y', name: 'Yes', code: 'KeyY', key: 'y'},
    {group: 'left', area: 'no', label: 'N', name: 'No', code: 'KeyN', key: 'n'},
    {group: 'left', area: 'options', label: 'Options', hint: 'Ctrl-P', code: 'KeyP', key: 'p', ctrl: true},
    {group: 'right', area: 'd6', label: '6', code: 'Digit6', key: '6'},
    {group: 'right', area: 'd7', label: '7', code: 'Digit7', key: '7'},
    {group: 'right', area: 'd8', label: '8', code: 'Digit8', key: '8'},
    {group: 'right', area: 'd9', label: '9', code: 'Digit9', key: '9'},
    {group: 'right', area: 'd0', label: '0', code: 'Digit0', key: '0'},
    {group: 'right', area: 'right', label: '▶', name: 'Launcher right', code: 'ArrowRight', key: 'ArrowRight',
     also: ['l', 'd', '>', '.']},
    {group: 'right', area: 'fire', label: 'FIRE', hint: 'space', code: 'Space', key: ' ', also: ['i', 'w']},
    {group: 'right', area: 'end', label: 'End', hint: 'T', name: 'End the game', code: 'KeyT', key: 't'},
    // The page's own control, no key of the game's: Ctrl-C leaves only a game being played.
    {group: 'right', area: 'leave', label: 'Leave', name: 'Leave the game', asks: true},
  ];
  // A tap on the picture: a key that acts only where any key does (the
  // title, the score screen), and that no game's key map holds.
  const tapKey = {code: 'Enter', key: 'Enter'};

  function send(type, key) {
    window.dispatchEvent(new KeyboardEvent(type, {code: key.code, key: key.key, ctrlKey: !!key.ctrl,
                                                  bubbles: true, cancelable: true}));
  }

  function tap(key) {
    send('keydown', key);
    send('keyup', key);
  }

  // Leaving ends the session on any screen, as closing a desktop window does,
  // and keeps its practice: the pad asks first, as a child's stray finger
  // should not do it.
  const question = document.createElement('dialog');
  question.id = 'leave-question';
  question.innerHTML = '<p>Leave the game?</p><button type="button" value="leave">Leave</button>' +
                       '<button type="button" value="stay" autofocus>Go on playing</button>';
  document.body.appendChild(question);
  question.addEventListener('click', function (event) {
    const answer = event.target.value;
    if (!answer) return;
    question.close();
    if (answer === 'leave' && Module._vq_leave) Module._vq_leave();
  });

  // What the layout types, as the game hears letters; the number row by its
  // place, as the game hears digits on every layout.
  function lightOf(event, ctrl) {
    const typed = (event.key || '').toLowerCase();
    const digit = /^(Digit|Numpad)[0-9]$/.test(event.code) ? 'Digit' + event.code.slice(-1) : '';
    const ofThisKind = keys.filter(function (key) { return key.key && !!key.ctrl === ctrl; });
    return ofThisKind.find(function (key) {
      return typed === key.key.toLowerCase() || (key.also || []).includes(typed);
    }) || ofThisKind.find(function (key) { return digit === key.code; });
  }

  keys.forEach(function (key) {
    const element = document.createElement('button');
    element.type = 'button';
    element.tabIndex = -1;  // the keyboard stays the game's
    element.className = 'pad-key';
    element.style.gridArea = key.area;
    element.dataset.key = key.area;
    element.textContent = key.label;
    if (key.hint) {
      const hint = document.createElement('small');
      hint.textContent = key.hint;
      element.appendChild(hint);
    }
    element.setAttribute('aria-label', key.name || key.label);
    key.element = element;
    const pointers = new Set();
    element.addEventListener('pointerdown', function (event) {
      event.preventDefault();
      if (key.asks) {
        if (!question.open) question.showModal();
        return;
      }
      element.setPointerCapture(event.pointerId);
      if (pointers.size === 0) send('keydown', key);
      pointers.add(event.pointerId);
    });
    const release = function (event) {
      if (!pointers.delete(event.pointerId) || pointers.size > 0) return;
      send('keyup', key);
    };
    ['pointerup', 'pointercancel', 'lostpointercapture'].forEach(function (type) {
      element.addEventListener(type, release);
    });
    groups[key.group].appendChild(element);
  });

  window.addEventListener('keydown', function (event) {
    const key = lightOf(event, event.ctrlKey);
    if (key) key.element.classList.add('lit');
  }, true);
  // Ctrl may come up before its letter.
  window.addEventListener('keyup', function (event) {
    [lightOf(event, true), lightOf(event, false)].forEach(function (key) {
      if (key) key.element.classList.remove('lit');
    });
  }, true);
  window.addEventListener('blur', function () {
    keys.forEach(function (key) { key.element.classList.remove('lit'); });
  });

  // Shown by itself on a touch screen, unless hidden on purpose before.
  function remembered() {
    try {
      return localStorage.getItem(choiceName);
    } catch (e) {
      return null;  // storage refused (a private window): nothing is remembered
    }
  }
  function remember(shown) {
    try {
      localStorage.setItem(choiceName, shown ? 'shown' : 'hidden');
    } catch (e) {
      // the choice holds for this visit
    }
  }
  function show(shown) {
    stage.classList.toggle('keys', shown);
    groups.left.hidden = groups.right.hidden = !shown;
    toggle.textContent = shown ? 'Hide keys' : 'Keys on screen';
    toggle.setAttribute('aria-pressed', String(shown));
  }
  const choice = remembered();
  show(choice ? choice === 'shown' : window.matchMedia('(pointer: coarse)').matches);
  toggle.addEventListener('click', function () {
    const shown = !stage.classList.contains('keys');
    show(shown);
    remember(shown);
    toggle.blur();
  });

  window.addEventListener('pointerdown', function (event) {
    if (event.pointerType === 'touch' && !remembered() && !stage.classList.contains('keys')) show(true);
  }, true);
  // As the finger lifts, after the touch itself has told the game where it is.
  screen.addEventListener('pointerup', function (event) {
    if (event.pointerType === 'touch') tap(tapKey);
  });

  // Fingers neither select, nor open a menu, nor zoom (pad.css stops the scrolling).
  ['contextmenu', 'selectstart', 'dblclick'].forEach(function (type) {
    stage.addEventListener(type, function (event) { event.preventDefault(); });
  });
})();
