"""The measurements of the real game in a real window (under Xvfb): CPU while
waiting, pacing, latency, start-up and memory."""

import os
import time

import audio
import trace as tracing
from gameconstants import PASS_MICROS, PAUSE_COUNT_MICROS, SAMPLE_RATE, SCORE_DELAY_MICROS, TICK_SECONDS
from figures import Figure, within
from game import TITLE, Game
from xkeys import XKeys

MEASURE_SECONDS = 20.0
KEY_INTERVAL = 0.2
TITLE_UP_SECONDS = 2.0     # after the start: the title picture is long up
PLAY_SETTLED_SECONDS = 1.5  # after the key that starts a game
MENU_KEY_SECONDS = 0.3      # between the keys typed into the options menu

# What the game's data files say: the ship's tone and the descent delay of skill 7.
SHIP_TONE_TICKS = 2
DESCENT_PASSES_SKILL_7 = 66


# The scenes whose CPU and wake-ups are measured: key, row label, targets
# (% of a core, wake-ups a second; None for none), SDL's audio driver.
ACTIVITY_ROWS = (
    ("title", "on the title screen", 0.05, 5, "disk"),
    ("idle7", "in a game, nobody playing, skill 7 (the default), no sound (dummy driver)", 0.067, None, "dummy"),
    ("idle7sound", "in a game, nobody playing, skill 7, sound on (disk driver)", 0.08, None, "disk"),
    ("idle9", "in a game, nobody playing, skill 9", 0.15, 30, "disk"),
    ("idle1", "in a game, nobody playing, skill 1", 0.10, 15, "disk"),
    ("keys", "in a game, a key every 200 ms, no sound (dummy driver)", 0.107, 40, "dummy"),
    ("stick", "in a game, joystick mode, mouse still", 0.2, 35, "disk"),
)
AUDIO_DRIVERS = {key: driver for key, *_, driver in ACTIVITY_ROWS}
# Scenes whose threads born a second are a figure of their own (target: none).
NEW_THREAD_ROWS = ("idle7sound", "idle9", "keys")
# Where the CPU and the wake-ups of a scene go, for a target it misses, and
# the floor (from the breakdown by thread, /proc/PID/task/*/schedstat).
_TONE_BUFFERS = ("the audio thread fills a buffer of 21 ms 7 times for each descent step's tone (heard 25 ms after "
                 "its pass, 110 ms long) and sleeps between tones; on this virtual machine each of its wake-ups "
                 "costs some 30 µs, SDL's own and the kernel's more than the synthesis")
_FRAME = ("the game's own thread wakes twice for each descent step: for the step, and for the X server's answer "
          "to the frame (SDL waits for it after sending the changed rectangle)")
_FLOOR = ("That is the floor with SDL2: a longer buffer would wake less, but a tone that comes while another "
          "sounds would then be heard up to a buffer late, beyond 30 ms, and joined tones would part.")
ACTIVITY_MISSES = {
    "idle7": f"No thread is born; {_TONE_BUFFERS} (2.5 tones a second, about 20 wake-ups); {_FRAME}. The dummy "
             f"driver runs its thread on the same schedule as a sound card. {_FLOOR}",
    "idle7sound": f"No thread is born; {_TONE_BUFFERS} (2.5 tones a second, about 20 wake-ups); {_FRAME}. "
                  f"{_FLOOR}",
    "idle9": f"No thread is born; {_TONE_BUFFERS}: a tone every 228 ms, 4.4 a second, about 35 wake-ups; {_FRAME}. "
             f"{_FLOOR}",
    "idle1": f"{_TONE_BUFFERS}; {_FRAME}. {_FLOOR}",
    "keys": "The game's own thread takes most: each key brings its press, its text and its release from the X "
            "server (through X's input method) and a frame with its answer, which waits for the X server's "
            f"answer: about 4 wake-ups a key, 5 keys a second; besides, {_TONE_BUFFERS}. Each of these is one "
            "the game needs; the floor is what the X server and SDL cost for a key and a frame.",
}


def _digits(count):
    # Each digit differs from the one before, so each changes the answer shown.
    return [str(1 + i % 9) for i in range(count)]


class WindowedRuns:
    def __init__(self, binary, data, scratch):
        self.binary, self.data, self.scratch = binary, data, scratch
        self.keys = XKeys()
        f = {}
        self.labels = {}
        for key, label, cpu_limit, wake_limit, _ in ACTIVITY_ROWS:
            self.labels[key] = label
            f[f"cpu_{key}"] = Figure(f"CPU {label}", "%", f"≤ {cpu_limit} %", digits=3, limit=cpu_limit,
                                     why=ACTIVITY_MISSES.get(key, ""))
            f[f"wake_{key}"] = Figure(f"Wake-ups {label}", "/s", f"≤ {wake_limit} /s" if wake_limit else "",
                                      digits=1, limit=wake_limit, why=ACTIVITY_MISSES.get(key, ""))
            if key in NEW_THREAD_ROWS:
                f[f"threads_{key}"] = Figure(f"Threads born a second {label}", "/s", "0", digits=2, limit=0,
                                             why=ACTIVITY_MISSES.get(key, ""))
        pass_ms = PASS_MICROS / 1000
        f["pass"] = Figure("Play-loop pass", "ms", f"{pass_ms:g} ms ± 1 %", within(1, pass_ms), 4)
        descent_ms = DESCENT_PASSES_SKILL_7 * pass_ms
        f["descent"] = Figure(f"Descent step interval, skill 7 ({DESCENT_PASSES_SKILL_7} passes)", "ms",
                              f"{descent_ms:g} ms ± 1 %", within(1, descent_ms), 2)
        count_ms = PAUSE_COUNT_MICROS / 1000
        for count in (500, 1500, 2000):
            f[f"pause{count}"] = Figure(f"Pause count, in pauses of {count}", "ms", f"{count_ms:g} ms ± 1 %",
                                        within(1, count_ms), 5)
        delay_s = SCORE_DELAY_MICROS / 1e6
        f["delay"] = Figure("Score screen delay", "s", f"{delay_s:g} s ± 1 %", within(1, delay_s), 4)
        for ticks in (1, 2, 3):
            nominal = ticks * TICK_SECONDS * 1000
            label = f"Tone of {ticks} tick{'s' if ticks > 1 else ''} as played"
            if ticks == 3:
                label += " (2 + 1 without a gap)"
            f[f"tone{ticks}"] = Figure(label, "ms", f"{nominal:.2f} ms ± 1 %", within(1, nominal), 2)
        f["tone_start"] = Figure("Tone heard after the pass that starts it, median", "ms", "", None, 1)
        f["tone_start_worst"] = Figure("Tone heard after the pass that starts it, worst", "ms", "≤ 30 ms",
                                       digits=1, limit=30)
        f["latency_p99"] = Figure("Key to frame, 99th percentile (key at the window)", "ms", "≤ 17 ms",
                                  digits=2, limit=17)
        f["latency_median"] = Figure("Key to frame, median (key at the window)", "ms", "", None, 2)
        f["latency_press_p99"] = Figure("Key to frame, 99th percentile (from the press at the X server)", "ms",
                                        "", None, 2)
        f["present"] = Figure("Drawing and presenting one frame, median", "ms", "", None, 2)
        f["present_p99"] = Figure("Drawing and presenting one frame, 99th percentile", "ms", "", None, 2)
        f["pass_recorded"] = Figure("Play-loop pass, the session recorded (--record)", "ms",
                                    f"{pass_ms:g} ms ± 1 %", within(1, pass_ms), 4)
        f["latency_p99_recorded"] = Figure("Key to frame, 99th percentile, the session recorded", "ms", "≤ 17 ms",
                                           digits=2, limit=17)
        f["startup"] = Figure("Start-up to the title picture presented", "ms", "< 150 ms", digits=1, limit=150)
        f["rss_window"] = Figure("Peak resident size, windowed", "MiB", "< 40 MiB", digits=1, limit=40)
        self.figures = f
        self.latencies = []  # of all runs, for the notes
        self.by_thread = {}  # scene key -> [{thread name: ThreadUse}], one a run

    def _game(self, trace=None, audio_file=os.devnull, extra_args=(), audio_driver="disk"):
        return Game(self.binary, self.data, trace=trace, audio_file=audio_file, extra_args=extra_args,
                    audio_driver=audio_driver)

    def _scratch(self, name):
        return os.path.join(self.scratch, name)

    def _wait_until(self, game, seconds_after_start):
        left = game.started + seconds_after_start - time.monotonic()
        if left > 0:
            time.sleep(left)

    def _start_playing(self, game, options=()):
        """Sets the options (pairs of option number and value) in the options
        menu, then starts a game from the title screen."""
        window = self.keys.find_window(TITLE)
        self.keys.focus(window)
        self._wait_until(game, TITLE_UP_SECONDS)
        if options:
            self.keys.tap("p", modifier="Control_L")
            time.sleep(MENU_KEY_SECONDS)
            for option, value in options:
                for key in (option, value):
                    self.keys.tap(key)
                    time.sleep(MENU_KEY_SECONDS)
            self.keys.tap("5")
            time.sleep(MENU_KEY_SECONDS)
        self.keys.tap("x")
        time.sleep(PLAY_SETTLED_SECONDS)

    def _activity(self, key, game, during=None):
        activity = game.activity(MEASURE_SECONDS, during)
        self.figures[f"cpu_{key}"].add(100 * activity.cpu)
        self.figures[f"wake_{key}"].add(activity.wakes)
        if f"threads_{key}" in self.figures:
            self.figures[f"threads_{key}"].add(activity.new_threads)
        self.by_thread.setdefault(key, []).append(activity.by_thread)

    def title(self):
        path = self._scratch("title.trace")
        game = self._game(trace=path)
        self._wait_until(game, TITLE_UP_SECONDS)
        self._activity("title", game)
        game.end()
        t = tracing.read(path)
        self.figures["startup"].add(1000 * tracing.startup_seconds(t, game.started))

    def idle_game(self, key, options=()):
        game = self._game(audio_driver=AUDIO_DRIVERS[key])
        self._start_playing(game, options)
        self._activity(key, game)
        self.figures["rss_window"].add(game.peak_rss_mib())
        game.end()

    def typing_game(self, traced, recorded=False):
        path = self._scratch("keys.trace") if traced else None
        record = ("--record", self._scratch("keys.vqj")) if recorded else ()
        game = self._game(trace=path, extra_args=record, audio_driver=AUDIO_DRIVERS["keys"])
        self._start_playing(game)
        presses = []
        count = int(MEASURE_SECONDS / KEY_INTERVAL)
        typing = lambda: presses.extend(self.keys.type_every(_digits(count), KEY_INTERVAL))
        if traced:
            typing()
        else:
            self._activity("keys", game, typing)
            self.figures["rss_window"].add(game.peak_rss_mib())
        game.end()
        if not traced:
            return
        t = tracing.read(path)
        from_arrival, from_press = tracing.answer_latencies(t, presses)
        if len(from_arrival) < count * 0.9:
            raise RuntimeError(f"only {len(from_arrival)} of {count} keys showed on the screen")
        if recorded:
            self.figures["latency_p99_recorded"].add(tracing.percentile(from_arrival, 99) / 1000)
            self.figures["pass_recorded"].add(tracing.mean_pass_micros(t) / 1000)
            return
        self.latencies += from_arrival
        self.figures["latency_p99"].add(tracing.percentile(from_arrival, 99) / 1000)
        self.figures["latency_median"].add(tracing.percentile(from_arrival, 50) / 1000)
        self.figures["latency_press_p99"].add(tracing.percentile(from_press, 99) / 1000)
        presents = tracing.present_micros(t)
        self.figures["present"].add(tracing.percentile(presents, 50) / 1000)
        self.figures["present_p99"].add(tracing.percentile(presents, 99) / 1000)
        self.figures["pass"].add(tracing.mean_pass_micros(t) / 1000)
        ship_tone = SHIP_TONE_TICKS * TICK_SECONDS * 1e6
        for interval in tracing.descent_intervals(t, ship_tone):
            self.figures["descent"].add(interval / 1000)

    def events_game(self):
        """Shots that miss (the laser's and the miss's pauses), the crash they
        bring (its tones and their pauses), then T and the score screen's delay."""
        path, sound = self._scratch("events.trace"), self._scratch(f"events{time.monotonic_ns()}.pipe")
        disk = audio.DiskAudio(sound)
        game = self._game(trace=path, audio_file=sound)
        self._start_playing(game)
        self.keys.type_every(["space"] * 16, 0.45)
        time.sleep(2.5)
        self.keys.tap("t")
        time.sleep(SCORE_DELAY_MICROS / 1e6 + 1.5)
        game.end()
        disk.close()
        t = tracing.read(path)
        for count, per_count in tracing.pause_micros_per_count(t).items():
            figure = self.figures.get(f"pause{count}")
            if figure:
                figure.values += [v / 1000 for v in per_count]
        for delay in tracing.delay_micros(t):
            self.figures["delay"].add(delay / 1e6)
        delays = tracing.tone_start_delays(t, disk.onsets(SAMPLE_RATE))
        if delays:
            self.figures["tone_start"].add(tracing.percentile(delays, 50) * 1000)
            self.figures["tone_start_worst"].add(max(delays) * 1000)
        for length in audio.tone_lengths(disk.samples(), SAMPLE_RATE):
            ticks = round(length / TICK_SECONDS)
            figure = self.figures.get(f"tone{ticks}")
            if figure:
                figure.add(length * 1000)

    def run(self, runs, log):
        for i in range(runs):
            for name, step in (("title screen", self.title),
                               ("game, nobody playing, skill 7, no sound", lambda: self.idle_game("idle7")),
                               ("game, nobody playing, skill 7", lambda: self.idle_game("idle7sound")),
                               ("game, nobody playing, skill 9", lambda: self.idle_game("idle9", [("1", "9")])),
                               ("game, nobody playing, skill 1", lambda: self.idle_game("idle1", [("1", "1")])),
                               ("game, joystick mode", lambda: self.idle_game("stick", [("4", "y")])),
                               ("game, typing", lambda: self.typing_game(False)),
                               ("game, typing, traced", lambda: self.typing_game(True)),
                               ("game, typing, traced and recorded", lambda: self.typing_game(True, True)),
                               ("game, shots, crash and score screen", self.events_game)):
                log(f"run {i + 1}/{runs}: {name}")
                step()
        self.keys.close()
        return self.figures
