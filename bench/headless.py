"""The measurements on the headless host: the speed of the simulation
(Google Benchmark) and the memory of a whole game in headless mode."""

import json
import os
import subprocess
import tempfile

from figures import Figure

# A whole game on the headless host, scripted: start-up, a key on the title
# screen, and the game with nobody playing until its third crash and the
# score screen.
HEADLESS_SCRIPT = "wait 2\nkey x\nwait 120\n"
SOAK_GAMES = 100


class HeadlessRuns:
    def __init__(self, build, data):
        self.build, self.data = build, data
        f = {}
        f["game_ms"] = Figure("Whole 5-minute game, skill 9, perfect player (wall time)", "ms", "< 50 ms",
                              digits=2, limit=50)
        f["speed"] = Figure("Simulation speed, virtual seconds per wall second", "×", "", None, 0)
        f["game_pass_ns"] = Figure("One pass of that game, all its work included", "ns", "", None, 0)
        f["pass_ns"] = Figure("One pass, nobody playing (Google Benchmark)", "ns", "", None, 0)
        f["replay_ms"] = Figure("Replaying the journal of a 5-minute game (wall time)", "ms", "< 50 ms",
                                digits=2, limit=50)
        f["record_pass_ns"] = Figure("What recording costs a play-loop pass of 6 ms", "ns", "", None, 0)
        f["rss_headless"] = Figure("Peak resident size, headless (velloquintarix --headless, a whole game)", "MiB",
                                   "< 8 MiB", digits=2, limit=8)
        f["rss_version"] = Figure("Peak resident size of velloquintarix --version (its libraries loaded)", "MiB",
                                  "", None, 2)
        f["rss_soak"] = Figure(f"Peak resident size, vq_soak ({SOAK_GAMES} games, headless, SDL not linked)", "MiB",
                               "", None, 2)
        self.figures = f

    def benchmarks(self, runs):
        binary = os.path.join(self.build, "bench", "vq_bench")
        out = subprocess.run([binary, "--benchmark_format=json", f"--benchmark_repetitions={runs}",
                              "--benchmark_report_aggregates_only=false"],
                             check=True, capture_output=True, text=True).stdout
        played = {}  # the same session without and with recording: time per pass
        for b in json.loads(out)["benchmarks"]:
            if b.get("run_type") != "iteration":
                continue
            name = b["run_name"]
            scale = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[b["time_unit"]]
            ns = b["real_time"] * scale
            if name.startswith("onePass"):
                self.figures["pass_ns"].add(ns)
            elif name.startswith("replayFiveMinuteGame"):
                self.figures["replay_ms"].add(ns / 1e6)
            elif name.startswith("fiveMinuteSessionPlayed"):
                played.setdefault(name, []).append(ns / b["passes"])
            elif name.startswith("fiveMinuteGame"):
                self.figures["game_ms"].add(ns / 1e6)
                self.figures["speed"].add(b["virtualSeconds"] / (ns / 1e9))
                self.figures["game_pass_ns"].add(ns / b["passes"])
        plain, recorded = played.get("fiveMinuteSessionPlayed/0", []), played.get("fiveMinuteSessionPlayed/1", [])
        for without, with_ in zip(plain, recorded):
            self.figures["record_pass_ns"].add(with_ - without)

    def _peak_rss_mib(self, command):
        """The maximum resident size of the command, from GNU time, which
        forks from a small process: a child forked from Python would count
        the Python process it started as, before the exec."""
        with tempfile.NamedTemporaryFile("r", suffix=".txt") as report:
            subprocess.run(["/usr/bin/time", "-f", "%M", "-o", report.name, *command], check=True,
                           stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
            return int(report.read().split()[-1]) / 1024

    def memory(self, runs):
        binary = os.path.join(self.build, "velloquintarix")
        soak = os.path.join(self.build, "bench", "vq_soak")
        with tempfile.NamedTemporaryFile("w", suffix=".txt") as script:
            script.write(HEADLESS_SCRIPT)
            script.flush()
            for _ in range(runs):
                self.figures["rss_headless"].add(self._peak_rss_mib(
                    [binary, "--headless", "--data", self.data, "--script", script.name]))
                self.figures["rss_version"].add(self._peak_rss_mib([binary, "--version"]))
                self.figures["rss_soak"].add(self._peak_rss_mib([soak, str(SOAK_GAMES), "--data", self.data]))

    def run(self, runs, log):
        log("headless: Google Benchmark")
        self.benchmarks(runs)
        log("headless: memory of a whole game")
        self.memory(runs)
        return self.figures
