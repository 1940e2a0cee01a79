// The page around the game: the screen's size, the controls under it, the
// end of a game, and the service worker that keeps the page offline.
'use strict';

var Module = (function () {
  const stage = document.getElementById('stage');
  const box = document.getElementById('box');
  const screen = document.getElementById('screen');
  const frame = document.getElementById('frame');
  const statusLine = document.getElementById('status');
  const volume = document.getElementById('volume');
  const mute = document.getElementById('mute');
  const ended = document.getElementById('ended');
  let loaded = false;
  let running = false;
  statusLine.textContent = 'Loading…';

  // The picture at a whole multiple of 320x200 at least as large as the box
  // (nearest neighbour), which the browser then brings to the box's size
  // smoothly: sharp pixels, and CGA's 4:3 at any size.
  // Only the rectangle that changed is drawn again (all of it by default).
  function redraw(x = 0, y = 0, width = 320, height = 200) {
    const context = screen.getContext('2d');
    context.imageSmoothingEnabled = false;
    const across = screen.width / 320;
    const down = screen.height / 200;
    context.drawImage(frame, x, y, width, height, x * across, y * down, width * across, height * down);
  }

  // The box is the room that the controls (and the keys on the screen) leave.
  function layout() {
    const boxWidth = Math.max(160, Math.floor(Math.min(box.clientWidth, box.clientHeight * 4 / 3)));
    const boxHeight = Math.floor(boxWidth * 3 / 4);
    screen.style.width = boxWidth + 'px';
    screen.style.height = boxHeight + 'px';
    const ratio = window.devicePixelRatio || 1;
    const across = Math.max(1, Math.ceil(boxWidth * ratio / 320));
    const down = Math.max(1, Math.ceil(boxHeight * ratio / 200));
    if (screen.width !== 320 * across || screen.height !== 200 * down) {
      screen.width = 320 * across;
      screen.height = 200 * down;
    }
    redraw();
  }

  // The picture and the keys on the screen together; Safari knows it by its older name.
  const requestFullscreen = stage.requestFullscreen || stage.webkitRequestFullscreen;
  function toggleFullscreen() {
    if (document.fullscreenElement || document.webkitFullscreenElement) {
      (document.exitFullscreen || document.webkitExitFullscreen).call(document);
    } else if (requestFullscreen) {
      Promise.resolve(requestFullscreen.call(stage)).catch(function () {});
    }
  }
  document.getElementById('fullscreen').hidden = !requestFullscreen;

  function twoDigits(n) { return String(n).padStart(2, '0'); }

  // velloquintarix-YYYYMMDD-HHMMSS with the ending given, and -2, -3... for
  // the next saves of that kind within the same second, so that none
  // replaces another in the downloads.
  const lastSaves = {};
  function fileName(ending) {
    const now = new Date();
    const stamp = now.getFullYear() + twoDigits(now.getMonth() + 1) + twoDigits(now.getDate()) + '-' +
                  twoDigits(now.getHours()) + twoDigits(now.getMinutes()) + twoDigits(now.getSeconds());
    const last = lastSaves[ending];
    const count = last && last.stamp === stamp ? last.count + 1 : 1;
    lastSaves[ending] = {stamp: stamp, count: count};
    return 'velloquintarix-' + stamp + (count > 1 ? '-' + count : '') + ending;
  }

  function download(blob, name) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 1000);
  }

  function savePicture() {
    const name = fileName('.png');
    frame.toBlob(function (blob) { download(blob, name); }, 'image/png');
  }

  // The journal as far as the game has written it: it writes its lines out
  // before its waits, at least once a second.
  function saveRecording() {
    let journal;
    try {
      journal = Module.FS.readFile('/session.vqj');
    } catch (e) {
      statusLine.textContent = 'No recording of this session';
      return;
    }
    download(new Blob([journal], {type: 'text/plain'}), fileName('.vqj'));
    if (Module._vq_recording_cut && Module._vq_recording_cut()) {
      statusLine.textContent = 'The recording holds the session\u2019s first 8 MB; the practice is kept in full';
    }
  }

  function setVolume() {
    if (running) Module._vq_set_volume(Number(volume.value), mute.checked ? 1 : 0);
  }

  // Buttons give the keyboard back to the game once clicked, so that the
  // space bar fires rather than clicking them again.
  function button(id, action) {
    const element = document.getElementById(id);
    element.addEventListener('click', function () {
      action();
      element.blur();
    });
  }
  button('fullscreen', toggleFullscreen);
  button('picture', savePicture);
  button('recording', saveRecording);
  button('again', function () { location.reload(); });
  volume.addEventListener('input', setVolume);
  volume.addEventListener('change', function () { volume.blur(); });
  mute.addEventListener('change', function () {
    setVolume();
    mute.blur();
  });
  window.addEventListener('resize', layout);
  new ResizeObserver(layout).observe(box);
  // Browsers let a page sound only after the user has done something on it.
  // Safari on iOS wants it inside a touch's own handler.
  ['keydown', 'pointerdown', 'pointerup', 'touchstart', 'touchend'].forEach(function (type) {
    window.addEventListener(type, function () { if (Module.vq.resumeAudio) Module.vq.resumeAudio(); }, true);
  });
  // The test driver looks for a print dialog that must not open.
  window.vqPrintRequests = 0;
  window.addEventListener('beforeprint', function () { window.vqPrintRequests += 1; });

  if ('serviceWorker' in navigator) {
    window.addEventListener('load', function () {
      // The worker itself is always asked of the server, never of the browser's cache (sw.js says why).
      navigator.serviceWorker.register('sw.js', {updateViaCache: 'none'}).catch(function () {});
    });
  }
  layout();

  // The game's script, named for its build (Site.cmake), once the page has
  // shown: fetched before, it and its .wasm would hold the first paint back
  // on a slow line. A tab opened hidden paints nothing until shown: it starts
  // the game at once.
  function loadGame() {
    const game = document.createElement('script');
    game.src = 'velloquintarix-@VQ_BUILD@.js';
    document.body.appendChild(game);
  }
  if (document.hidden) loadGame();
  else requestAnimationFrame(function () { setTimeout(loadGame, 0); });

  return {
    vq: {
      onShow: function (x, y, width, height) {
        if (!loaded) {
          loaded = true;
          statusLine.textContent = '';
          window.vqFirstShowMillis = performance.now();
        }
        redraw(x, y, width, height);
      },
      onStatus: function (text) { statusLine.textContent = text; },
      onOptions: function (pageVolume, pageMuted) {
        running = true;
        volume.value = pageVolume;
        mute.checked = pageMuted;
      },
      onEnded: function (exitStatus, message) {
        running = false;
        statusLine.textContent = '';
        document.getElementById('ended-text').textContent =
            message || (exitStatus === 0 ? 'The game has ended.' : 'The game has ended with the report on its screen.');
        // A message is about the page's address, which a new start would not mend.
        document.getElementById('again').hidden = !!message;
        ended.hidden = false;
        layout();
      },
      toggleFullscreen: toggleFullscreen,
    },
    printErr: function (text) { console.warn(text); },
    onAbort: function (what) {
      ended.hidden = false;
      document.getElementById('ended-text').textContent = 'The game stopped: ' + what;
    },
  };
})();
