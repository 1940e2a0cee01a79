"""The ways SDL2 can play the tones, compared on this machine (build/bench/
vq_audio_paths): for each, what its threads cost while a descent step's
tone sounds every 396 ms (skill 7) and in a silence after a tone, the
threads it makes, and how late and how long its tones are heard through
SDL's disk driver."""

import os
import statistics
import subprocess
import time

import audio
from figures import Figure
from gameconstants import SAMPLE_RATE
from threads import ThreadWatch

# vq_audio_paths's paths, in the order shown, with what each is.
PATHS = (
    ("reopened", "device opened for each run of tones, let go after it (the game before)"),
    ("open", "callback device kept open and playing (also: opened for each game)"),
    ("paused", "callback device kept open, paused between tones"),
    ("queued", "SDL_QueueAudio on a device kept open"),
    ("long", "callback device kept open, buffer of 4096 samples (85 ms)"),
    ("parked", "callback device kept open, its thread asleep in the callback between tones (the game now)"),
)
TONES_SECONDS = 10.0
PERIOD_MS = 396
SILENCE_SECONDS = 10.0
SETTLED_SECONDS = 1.0   # from the start: the device is open, its first tones played
TONE_MS = 109.85         # two ticks


def _cpu_clock(pid):
    return lambda: time.clock_gettime((~pid << 3) | 2)


class AudioPathRuns:
    def __init__(self, build, scratch):
        self.binary = os.path.join(build, "bench", "vq_audio_paths")
        self.scratch = scratch
        f = {}
        for path, what in PATHS:
            f[f"{path}_cpu"] = Figure(f"{path}: CPU with tones", "%", digits=3)
            f[f"{path}_wakes"] = Figure(f"{path}: wake-ups with tones", "/s", digits=1)
            f[f"{path}_threads"] = Figure(f"{path}: threads born", "/s", digits=2)
            f[f"{path}_quiet_cpu"] = Figure(f"{path}: CPU in silence", "%", digits=3)
            f[f"{path}_quiet_wakes"] = Figure(f"{path}: wake-ups in silence", "/s", digits=1)
            f[f"{path}_delay"] = Figure(f"{path}: tone heard after its start, median", "ms", digits=1)
            f[f"{path}_delay_worst"] = Figure(f"{path}: tone heard after its start, worst", "ms", digits=1)
            f[f"{path}_length"] = Figure(f"{path}: tone length as heard, worst deviation", "ms", digits=2)
        self.figures = f

    def _play(self, path, seconds, period_ms, measure_seconds):
        pipe = os.path.join(self.scratch, f"paths{time.monotonic_ns()}.pipe")
        disk = audio.DiskAudio(pipe)
        env = dict(os.environ, SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=pipe)
        process = subprocess.Popen([self.binary, path, str(seconds), str(period_ms)], env=env,
                                   stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        time.sleep(SETTLED_SECONDS)
        activity = ThreadWatch(process.pid).measure(measure_seconds, _cpu_clock(process.pid))
        out, _ = process.communicate(timeout=seconds + 30)
        disk.close()
        if process.returncode != 0:
            raise RuntimeError(f"vq_audio_paths {path} ended with {process.returncode}")
        starts = [int(line.split()[1]) / 1e6 for line in out.splitlines() if line.startswith("tone ")]
        return activity, starts, disk

    def run(self, runs, log):
        for i in range(runs):
            for path, _ in PATHS:
                log(f"run {i + 1}/{runs}: audio path {path}")
                f = self.figures
                tones_run = TONES_SECONDS + SETTLED_SECONDS + 0.5
                activity, starts, disk = self._play(path, tones_run, PERIOD_MS, TONES_SECONDS)
                f[f"{path}_cpu"].add(100 * activity.cpu)
                f[f"{path}_wakes"].add(activity.wakes)
                f[f"{path}_threads"].add(activity.new_threads)
                onsets = disk.onsets(SAMPLE_RATE)
                delays = []
                for start in starts:
                    later = [t for t in onsets if t >= start - 0.002]
                    if later:
                        delays.append(1000 * (later[0] - start))
                if delays:
                    f[f"{path}_delay"].add(statistics.median(delays))
                    f[f"{path}_delay_worst"].add(max(delays))
                lengths = audio.tone_lengths(disk.samples(), SAMPLE_RATE)
                if lengths:
                    f[f"{path}_length"].add(max(abs(1000 * v - TONE_MS) for v in lengths))
                activity, _, _ = self._play(path, SILENCE_SECONDS + SETTLED_SECONDS + 0.5, 0, SILENCE_SECONDS)
                f[f"{path}_quiet_cpu"].add(100 * activity.cpu)
                f[f"{path}_quiet_wakes"].add(activity.wakes)
        return self.figures

    def table(self):
        """The paths side by side, the median of the runs."""
        def cell(key, digits):
            figure = self.figures[key]
            return f"{figure.median():.{digits}f}" if figure.values else "–"
        rows = ["| Path | CPU with tones | Wake-ups with tones | Threads born | CPU in silence | "
                "Wake-ups in silence | Heard after its start, median / worst | Length, worst deviation |",
                "| --- | --- | --- | --- | --- | --- | --- | --- |"]
        for path, what in PATHS:
            rows.append(f"| `{path}`: {what} | {cell(path + '_cpu', 3)} % | {cell(path + '_wakes', 1)} /s | "
                        f"{cell(path + '_threads', 2)} /s | {cell(path + '_quiet_cpu', 3)} % | "
                        f"{cell(path + '_quiet_wakes', 1)} /s | {cell(path + '_delay', 1)} / "
                        f"{cell(path + '_delay_worst', 1)} ms | {cell(path + '_length', 2)} ms |")
        return "\n".join(rows)


if __name__ == "__main__":
    import argparse
    import sys
    import tempfile
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--build", default="build")
    parser.add_argument("--runs", type=int, default=3)
    args = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="vq-paths-") as scratch:
        runs = AudioPathRuns(args.build, scratch)
        runs.run(args.runs, lambda text: print(text, file=sys.stderr, flush=True))
        print(runs.table())
