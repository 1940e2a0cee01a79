#!/usr/bin/env python3
"""Measures the game: CPU while waiting, pacing, latency, start-up, the
speed of the headless simulation and memory. Run it on an X display (bench/
run.sh starts Xvfb); it prints one table and writes it, with the machine it
ran on, to the report file."""

import argparse
import datetime
import os
import platform
import statistics
import subprocess
import sys
import tempfile

import trace as tracing
from figures import table
from audio_paths import AudioPathRuns
from headless import HeadlessRuns
from windowed import WindowedRuns


def _first_line(path, key):
    try:
        with open(path) as f:
            for line in f:
                if line.startswith(key):
                    return line.split("=", 1)[1].strip().strip('"') if "=" in line else line.split(":", 1)[1].strip()
    except OSError:
        pass
    return "unknown"


def _command(*args):
    try:
        return subprocess.run(args, capture_output=True, text=True, check=True).stdout.strip()
    except (OSError, subprocess.CalledProcessError):
        return "unknown"


def machine_lines():
    return [
        f"- CPU: {_first_line('/proc/cpuinfo', 'model name')}, {os.cpu_count()} cores",
        f"- OS: {_first_line('/etc/os-release', 'PRETTY_NAME')}, Linux {platform.release()}",
        f"- SDL {_command('pkg-config', '--modversion', 'sdl2')}, display: Xvfb "
        f"({os.environ.get('VQ_BENCH_SCREEN', 'unknown size')}), no GPU used; sound: SDL's disk driver",
        f"- Date: {datetime.datetime.now().astimezone().strftime('%Y-%m-%d %H:%M %Z')}",
    ]


METHOD = """\
## How it is measured

Every figure is the median, minimum and maximum over the runs; a target is
judged on the median. Nothing here runs in ctest.

- **CPU and wake-ups while waiting**: the real game in a window on Xvfb,
  over 20 s: on the title screen (from 2 s after the start); in a game
  with nobody playing at skill 7 (the default; with sound and without), at
  skill 9 and at skill 1, and in joystick mode with the mouse still (the
  options set through the options menu; from 1.5 s after the key that
  started the game); in a game while a digit key is pressed every 200 ms
  through the X server's XTEST extension. CPU is the
  user plus system time of all the game's threads, ended ones included
  (the process's CPU-time clock, to the nanosecond). Wake-ups are the
  voluntary and involuntary context switches of all its threads, from
  `/proc/PID/task/*/status`, read every 5 ms with each thread's CPU
  (`/proc/PID/task/*/schedstat`) so that a thread that lives a few
  milliseconds is counted too; threads born meanwhile are counted a second.
  Sound goes to SDL's disk driver, which plays in real time, so the audio
  thread costs what it would with a sound card; the rows that say so use
  SDL's dummy driver, which plays nothing but runs its thread all the same.
- **Audio paths**: `build/bench/vq_audio_paths` plays a tone of two ticks
  every 396 ms through each path for 10 s, then a single tone and 10 s of
  silence, through the disk driver; its threads are read as the game's
  are, and its tones are measured in the sound as the game's are.
- **Pacing**: from the game's own trace (`VQ_TRACE=FILE`, written by the
  window's host; see `src/machine/TraceFile.h`). A pass is the mean time
  between the ends of passes over each run of passes without a pause; the
  descent step interval is the time between the tones of two descent steps
  at skill 7 (66 passes). Pauses come from shots that miss (500 and 2000
  counts) and from the crash they bring (1500 after each tone); the score
  screen's delay from the T key. Tones are measured in the sound the game
  played (the disk driver's output, 48 kHz, read through a named pipe and
  stamped as it comes), from where the envelope rises through half to where
  it falls through half; two tones without a gap are one sound. A tone's
  start is timed from the pass that started it (the trace) to the first
  sound heard after it.
- **Latency**: for each digit key, from its arrival in the game's key buffer
  to the end of drawing the first frame whose answer rows (pixel rows 128 to
  143) changed; the second figure counts from the moment the X server had
  the press.
- **Start-up**: from just before the process is spawned to the end of drawing
  the first frame that shows the title picture.
- **Simulation**: Google Benchmark on the headless host (`build/bench/vq_bench`):
  a whole game of 5 minutes at skill 9 played by the soak's perfect player,
  and a pass of a game with nobody playing.
- **Memory**: the peak resident size (VmHWM) of the windowed game after the
  runs in play, and the maximum resident size of `velloquintarix --headless`
  playing a whole game from a script.
"""


BY_THREAD_INTRO = """\
The CPU of each scene above by thread (the median of the runs, each thread
read every 5 ms from `/proc/PID/task/*/schedstat`; threads of one name
are summed, and how many there were is said when more than one)."""


BEFORE_AFTER = """\
## Before and after the audio device was kept and frames drawn by rows

The desktop's targets for a game, measured side by side on 2027-01-02
with this bench: the build before (the device opened for each run of
tones, every picture row scaled pixel by pixel into a buffer and
converted into the window) and the build after, alternating, 3 runs each,
medians. Other work ran on the machine meanwhile (load average 2 to 6),
which raises both columns alike; the figures of the table above come from
another run. The column "first measured" is the old build on a quieter
machine, in the comparison that set the targets.

| Measurement | First measured | Before | After | Target |  |
| --- | --- | --- | --- | --- | --- |
| CPU, a game nobody plays, skill 7, no sound (dummy driver) | 0.122 % | 0.215 % | 0.130 % | ≤ 0.067 % | missed |
| CPU, the same with sound (disk driver) | 0.151 % | 0.216 % | 0.114 % | ≤ 0.08 % | missed |
| CPU, a key every 200 ms, no sound (dummy driver) | 0.219 % | 0.345 % | 0.236 % | ≤ 0.107 % | missed |
| CPU, a game nobody plays, skill 9 (disk driver) | 0.565 % | 0.344 % | 0.211 % | ≤ 0.15 % | missed |
| Threads born a second in a game | 5 | 5.05 | 0 | 0 | met |
| The game's own thread, skill 7, no sound | | 0.099 % | 0.058 % | | |
| The audio thread(s), skill 7, no sound | | 0.080 % (51 threads in 20 s) | 0.072 % (one) | | |
| Wake-ups a second, skill 7, no sound | | 33.0 | 25.6 | | |
| Peak resident size, windowed | | 17.5 MiB | 14.7 MiB | | |

Each CPU figure came down by 32 to 47 %; against the first measurement
that would be about 0.074 %, 0.080 %, 0.150 % and 0.35 %. What is left is in
"Targets missed" and "By thread": the audio thread's buffers while a tone
sounds, and the game's own thread's frames and keys, each waiting for the
X server."""


AUDIO_PATHS_INTRO = """\
The ways SDL2 offers to play the tones, each on this machine with the
same tones ({runs} runs, medians): a descent step's tone of 110 ms every
396 ms (skill 7) for 10 s, then a silence after a tone. CPU and wake-ups
are those of all the threads of `build/bench/vq_audio_paths`; a tone is
heard from where its sound rises through half, after the moment it was
started; its length is the sound's, against 109.85 ms."""


AUDIO_PATHS_VERDICT = """\
Only `reopened` and `parked` cost nothing in a silence; `reopened` makes
five threads a second in a game and pays for opening and letting go a
device at every tone. A device kept open and playing, paused or fed by
`SDL_QueueAudio` wakes its thread every 21 ms all along: SDL2 fills a
paused device with silence, and drains a queue, on the same schedule. A
buffer of 4096 samples wakes a quarter as often but a tone then comes up
to a buffer late, far beyond 30 ms. A device opened for each game is
`open` for as long as the game lasts. The game takes `parked`: no thread
born, nothing in a silence, the tones as heard and as long as before."""


NOTES = """\
## Notes

- **Latency** is bounded by the display's refresh by design: the host shows at
  most one frame per refresh, so a key that comes just after another frame was
  shown (a descent step, say) waits for the next refresh. The median is the
  cost of reading the key, running its pass and drawing the changed cells.
- **The pass that reads a key** may run up to one refresh before its deadline
  (as passes after any wake-up do); the deadlines of the passes after it stay,
  so the pass length and the descent interval are those of an untouched game.
- **Headless memory.** The game binary does not link SDL: the window's host
  is a module of its own (`velloquintarix-window.so`), loaded only when a
  window opens. `--headless` and `--version` load no more than the C++
  runtime, libpng and zlib; with SDL linked, its fifty libraries (sound
  servers, X11, Wayland, D-Bus, codecs) were loaded and relocated before
  `main` ran, and a headless game peaked at 8.66 MiB, `--version` at 8.22 MiB.
  The windowed game loads them all when its window opens. `vq_soak` (100
  games with the soak's invariant checks) now takes more than one scripted
  game in the game binary.
- **Idle passes.** A pass that only counts itself (no key, the stick and
  the button as they were) is not woken for: the game sleeps until the
  pass that may do something (a descent step, the end of the run time) or
  until input comes, then runs the passes that went by at once, each on its
  own schedule and clock, none of them seeing input that came after its
  time. The trace stamps each such pass with its scheduled end.
- **The audio device** is opened by the first tone and stays open until
  the window closes. Between tones its thread sleeps in the callback until
  the next tone comes (`ToneSynth::sleepWhileSilent`): it neither wakes nor
  is made and ended again for each tone, as it was when the device was let
  go between runs of tones (five threads born a second in a game). The
  device runs dry meanwhile, so the buffer rendered when the tone comes is
  played at once, and the tone is heard 25 ms after its pass as before.
  While a tone sounds the thread fills a buffer of 1024 samples (21 ms)
  each time: a descent step's tone of 110 ms, scheduled 25 ms ahead, takes
  7 of them. That buffer is the longest that lets a tone be heard a fixed
  25 ms after its pass when it comes while another sounds.
- **Frames** scale and send only the rectangle that changed, and nothing
  when nothing did: each screen row in the rectangle is scaled across once,
  a picture row is a copy of one such line (or a blend of two on a seam),
  and it is drawn straight into the window's surface where that holds
  32-bit pixels (X11's), then only that rectangle goes to the X server.
  Sending it still waits for the server's answer (SDL's `XSync` after
  `XShmPutImage`), which SDL's window surface does not let go of.
- **Pauses** are single waits, each measured; the median is judged. A pause
  can end late by the time it takes to draw a frame that falls due near its
  end; the next pass is timed from the pause's deadline, so the game does not
  slow down for it.
"""


def misses(figures):
    lines = []
    for f in figures:
        if f.verdict() == "missed":
            over = f" ({100 * (f.median() / f.limit - 1):.0f} % over)" if f.limit else ""
            why = f" {f.why}" if f.why else ""
            lines.append(f"- {f.name}: median {f.median():.{f.digits}f} {f.unit} against {f.target}{over}.{why}")
    return lines


def latency_note(windowed):
    if not windowed.latencies:
        return []
    values = windowed.latencies
    return [f"Over all {len(values)} keys of the traced runs: median "
            f"{tracing.percentile(values, 50) / 1000:.2f} ms, 99th percentile "
            f"{tracing.percentile(values, 99) / 1000:.2f} ms, worst {max(values) / 1000:.2f} ms."]


def by_thread_lines(windowed):
    """Each scene's CPU and wake-ups by thread, the median of the runs; threads
    of one name are summed (a new audio thread for each tone counts as one)."""
    lines = []
    for key, runs in windowed.by_thread.items():
        names = sorted({name for run in runs for name in run},
                       key=lambda name: -statistics.median(run[name].cpu if name in run else 0 for run in runs))
        parts = []
        for name in names:
            uses = [run.get(name) for run in runs]
            cpu = statistics.median(100 * u.cpu if u else 0 for u in uses)
            wakes = statistics.median(u.wakes if u else 0 for u in uses)
            count = statistics.median(u.count if u else 0 for u in uses)
            many = f", {count:g} of them" if count > 1 else ""
            parts.append(f"{name} {cpu:.3f} % ({wakes:.1f} wake-ups/s{many})")
        lines.append(f"- {windowed.labels[key]}: " + "; ".join(parts) + ".")
    return lines


def kept_web_section(path):
    """The web page's section at the end of the old report, which bench/web.sh writes."""
    try:
        with open(path) as f:
            text = f.read()
    except OSError:
        return ""
    begin = text.find("<!-- bench/web.sh -->")
    return "\n" + text[begin:] if begin >= 0 else ""


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--build", default="build", help="the build folder")
    parser.add_argument("--runs", type=int, default=5, help="runs of each measurement")
    parser.add_argument("--path-runs", type=int, default=3, help="runs of each audio path")
    parser.add_argument("--out", default="docs/PERFORMANCE.md", help="the report to write")
    args = parser.parse_args()

    binary = os.path.join(args.build, "velloquintarix")
    data = os.path.join(args.build, "data")
    log = lambda text: print(text, file=sys.stderr, flush=True)

    with tempfile.TemporaryDirectory(prefix="vq-bench-") as scratch:
        windowed = WindowedRuns(binary, data, scratch)
        figures = list(windowed.run(args.runs, log).values())
        paths = AudioPathRuns(args.build, scratch)
        paths.run(args.path_runs, log)
    figures += list(HeadlessRuns(args.build, data).run(args.runs, log).values())

    result = table(figures)
    print(result)
    report = ["# Performance", "", f"Figures of `bench/run.sh`, {args.runs} runs of each measurement.", "",
              "## Machine", "", *machine_lines(), "", "## Figures", "", result, ""]
    notes = latency_note(windowed)
    if notes:
        report += [*notes, ""]
    report += ["## By thread", "", BY_THREAD_INTRO, "", *by_thread_lines(windowed), ""]
    report += [BEFORE_AFTER, ""]
    report += ["## Audio paths compared", "", AUDIO_PATHS_INTRO.format(runs=args.path_runs), "", paths.table(), "",
               AUDIO_PATHS_VERDICT, ""]
    missed = misses(figures)
    report += ["## Targets missed", "", *(missed or ["None."]), "", NOTES, METHOD]
    os.makedirs(os.path.dirname(args.out) or ".", exist_ok=True)
    kept = kept_web_section(args.out)
    with open(args.out, "w") as f:
        f.write("\n".join(report) + kept)
    log(f"written to {args.out}")


if __name__ == "__main__":
    main()
