// The page's side of the web host (machine/web/WebPage.h): the canvas, Web
// Audio, the wake-up of a sleeping game, and the test driver's probe.
// The page (page.js) finds what it needs under Module.vq.
mergeInto(LibraryManager.library, {
  $VQ__postset: 'VQ.init();',
  $VQ: {
    wakeUp: null,
    timer: 0,
    image: null,
    audio: null,     // created by the first key or click, as browsers require
    gain: null,
    lastTone: null,  // {oscillator, envelope, end} of the tone scheduled last
    amplitude: 0.15,
    tones: [],       // the tone log of the test probe
    init: function () {
      Module.vq = Module.vq || {};
      Module.vq.resumeAudio = VQ.resumeAudio;
      Module.vq.tones = function () { return VQ.tones; };
      Module.vq.audioState = function () { return VQ.audio ? VQ.audio.state : 'none'; };
      // A hidden tab sounds nothing, on any screen.
      document.addEventListener('visibilitychange', function () { if (document.hidden) VQ.restNow(); });
    },
    canvas: function () { return document.getElementById('frame'); },
    resumeAudio: function () {
      var Context = window.AudioContext || window.webkitAudioContext;
      if (!VQ.audio && Context) {
        VQ.audio = new Context();
        VQ.gain = VQ.audio.createGain();
        VQ.gain.connect(VQ.audio.destination);
        VQ.applyVolume();
        VQ.allowed = VQ.audio.state === 'running';
        VQ.audio.onstatechange = function () { if (VQ.audio.state === 'running') VQ.allowed = true; };
      }
      if (!VQ.audio) return;
      // A key or a tap is what starts a game, ends a pause or leaves a menu:
      // the context wakes now, before any tone that follows, and rests
      // again if none comes.
      if (VQ.amplitude !== 0 && VQ.audio.state === 'suspended') VQ.audio.resume();
      VQ.restAfter(0);
    },
    applyVolume: function () {
      if (VQ.gain) VQ.gain.gain.value = VQ.amplitude;
    },
    // A tone's edges are softened over this long so that they do not click.
    edge: 0.0004,
    // A running audio context costs the page about as much as a game does,
    // silence or not: it rests once this long has passed without a tone
    // (the title, the score screen, the options menu), at once in a pause
    // and a hidden tab, and the next key or tap wakes it (a tone that comes
    // without one wakes it too, late by the waking). It does not rest
    // between the tones of a game: waking it costs as much.
    restSeconds: 1,
    restTimer: 0,
    allowed: false,  // the browser has let the context run: tones may wake it
    restNow: function () {
      clearTimeout(VQ.restTimer);
      if (VQ.audio && VQ.audio.state !== 'closed') VQ.audio.suspend();
    },
    restAfter: function (seconds) {
      clearTimeout(VQ.restTimer);
      VQ.restTimer = setTimeout(function () {
        var audio = VQ.audio;
        if (audio.state !== 'running') return;
        if (VQ.lastTone && VQ.lastTone.end > audio.currentTime) VQ.restAfter(VQ.lastTone.end - audio.currentTime);
        else audio.suspend();
      }, Math.ceil((seconds + VQ.restSeconds) * 1000));
    },
  },

  vq_show__deps: ['$VQ'],
  vq_show: function (rgba, x, y, width, height) {
    var canvas = VQ.canvas();
    if (!VQ.image || VQ.image.data.buffer !== HEAPU8.buffer || VQ.image.data.byteOffset !== rgba) {
      VQ.image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, 320 * 200 * 4), 320, 200);
    }
    canvas.getContext('2d').putImageData(VQ.image, 0, 0, x, y, width, height);
    if (Module.vq.onShow) Module.vq.onShow(x, y, width, height);
  },

  vq_sleep__deps: ['$VQ'],
  vq_sleep: function (millis) {
    Asyncify.handleSleep(function (wakeUp) {
      var done = function () {
        if (VQ.wakeUp !== done) return;
        VQ.wakeUp = null;
        clearTimeout(VQ.timer);
        wakeUp();
      };
      VQ.wakeUp = done;
      // Timers round their delay down to the millisecond: never wake before the deadline.
      VQ.timer = setTimeout(done, Math.ceil(millis));
    });
  },

  vq_wake__deps: ['$VQ'],
  vq_wake: function () {
    // Called from the game's own event handlers: the sleep ends once they return.
    var wake = VQ.wakeUp;
    if (wake) Promise.resolve().then(wake);
  },

  vq_tone_start__deps: ['$VQ'],
  vq_tone_start: function (divider, delayMillis, durationMillis, follows, startMicros) {
    if (Module.vq.testProbe) {
      VQ.tones.push({start: startMicros, divider: divider, frequency: 1193180 / divider, length: durationMillis * 1000,
                     sounding: !!VQ.audio && VQ.audio.state === 'running'});
    }
    var audio = VQ.audio;
    if (!audio || VQ.amplitude === 0 || !VQ.allowed) return;
    // Its clock stood still while it rested, so the tone keeps its length.
    if (audio.state === 'suspended') audio.resume();
    var now = audio.currentTime;
    var last = VQ.lastTone;
    var start = now + Math.max(0, delayMillis / 1000);
    var joined = follows && last && last.end >= now;
    if (joined) start = last.end;
    var end = start + durationMillis / 1000;
    if (last && last.end > start - VQ.edge) {
      // The tone before ends where this one begins, without a fade when it joins.
      last.envelope.gain.cancelScheduledValues(start - VQ.edge);
      last.envelope.gain.setValueAtTime(1, start - VQ.edge);
      if (!joined) last.envelope.gain.linearRampToValueAtTime(0, start);
      last.oscillator.stop(start);
    }
    var oscillator = audio.createOscillator();
    oscillator.type = 'square';
    oscillator.frequency.value = 1193180 / divider;
    var envelope = audio.createGain();
    envelope.gain.setValueAtTime(joined ? 1 : 0, start);
    if (!joined) envelope.gain.linearRampToValueAtTime(1, start + VQ.edge);
    envelope.gain.setValueAtTime(1, end - VQ.edge);
    envelope.gain.linearRampToValueAtTime(0, end);
    oscillator.connect(envelope);
    envelope.connect(VQ.gain);
    oscillator.start(start);
    oscillator.stop(end);
    oscillator.onended = function () { envelope.disconnect(); };
    VQ.lastTone = {oscillator: oscillator, envelope: envelope, end: end};
    VQ.restAfter(end - now);
  },

  vq_tone_stop__deps: ['$VQ'],
  vq_tone_stop: function () {
    var last = VQ.lastTone;
    VQ.lastTone = null;
    if (!last || !VQ.audio) return;
    var now = VQ.audio.currentTime;
    VQ.restAfter(VQ.edge);
    if (last.end <= now) return;
    last.envelope.gain.cancelScheduledValues(now);
    last.envelope.gain.setValueAtTime(last.envelope.gain.value, now);
    last.envelope.gain.linearRampToValueAtTime(0, now + VQ.edge);
    last.oscillator.stop(now + VQ.edge);
  },

  vq_audio_rest__deps: ['$VQ'],
  vq_audio_rest: function () { VQ.restNow(); },

  vq_set_gain__deps: ['$VQ'],
  vq_set_gain: function (amplitude) {
    VQ.amplitude = amplitude;
    VQ.applyVolume();
    if (VQ.audio && amplitude === 0) VQ.restAfter(0);
  },

  vq_page_options: function (volume, muted, testProbe) {
    Module.vq.testProbe = testProbe !== 0;
    if (Module.vq.onOptions) Module.vq.onOptions(volume, muted !== 0);
  },

  vq_ended: function (exitStatus, message) {
    if (Module.vq.onEnded) Module.vq.onEnded(exitStatus, UTF8ToString(message));
  },

  // The game's practice code, called by the page while the game sleeps: a
  // compiled function of one text that gives a text.
  $VQ_practiceCall__deps: ['malloc', 'free'],
  $VQ_practiceCall: function (name, argument) {
    var size = lengthBytesUTF8(argument) + 1;
    var text = _malloc(size);
    stringToUTF8(argument, text, size);
    var result = UTF8ToString(Module[name](text));
    _free(text);
    return result;
  },

  vq_practice_write__deps: ['$VQ_practiceCall'],
  vq_practice_write: function (text) {
    Module.vq.practiceRead = function (log) { return JSON.parse(VQ_practiceCall('_vq_practice_read', log)); };
    Module.vq.practiceExportName = function (who) { return VQ_practiceCall('_vq_practice_export_name', who); };
    if (Module.vq.onPractice) Module.vq.onPractice(UTF8ToString(text));
  },

  vq_practice_player__deps: ['malloc'],
  vq_practice_player: function () {
    var player = Module.vq.player ? Module.vq.player() : '';
    var size = lengthBytesUTF8(player) + 1;
    var text = _malloc(size);
    stringToUTF8(player, text, size);
    return text;
  },

  vq_status: function (text) {
    if (Module.vq.onStatus) Module.vq.onStatus(UTF8ToString(text));
  },

  vq_toggle_fullscreen: function () {
    if (Module.vq.toggleFullscreen) Module.vq.toggleFullscreen();
  },

  vq_test_screen__deps: ['$VQ'],
  vq_test_screen: function (indices, background, palette) {
    Module.vq.testScreen = {
      indices: HEAPU8.slice(indices, indices + 320 * 200),
      background: background,
      palette: palette,
    };
  },
});
