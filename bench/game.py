"""The game as a process: started in a real window, its CPU time and memory
read from /proc, ended the way a desktop ends it (SIGTERM)."""

import os
import signal
import subprocess
import time

from threads import ThreadWatch

TITLE = "VELLOQUINTARIX"


class Game:
    def __init__(self, binary, data, trace=None, audio_file=os.devnull, extra_args=(), audio_driver="disk"):
        env = dict(os.environ)
        # A stand-in for a sound card: the disk driver plays in real time into
        # a file, so the audio thread costs what it would on a desktop and
        # the tones as heard can be measured. The dummy driver plays nothing
        # but keeps the same time.
        env["SDL_AUDIODRIVER"] = audio_driver
        env["SDL_DISKAUDIOFILE"] = audio_file
        env.pop("SDL_VIDEODRIVER", None)
        if trace:
            env["VQ_TRACE"] = trace
        else:
            env.pop("VQ_TRACE", None)
        self.trace = trace
        self.started = time.monotonic()
        self.process = subprocess.Popen([binary, "--data", data, *extra_args], env=env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        self.rusage = None

    @property
    def pid(self):
        return self.process.pid

    def cpu_seconds(self):
        """User and system time of all the game's threads so far, ended ones
        included, to the nanosecond: the process's CPU-time clock."""
        # MAKE_PROCESS_CPUCLOCK(pid, CPUCLOCK_SCHED) of the Linux kernel.
        return time.clock_gettime((~self.pid << 3) | 2)

    def activity(self, seconds, during=None):
        """Over the next seconds, while during() (if given) runs: what the
        game's threads cost (threads.Activity). during must return within
        that time."""
        return ThreadWatch(self.pid, "the game's own").measure(seconds, self.cpu_seconds, during)

    def peak_rss_mib(self):
        with open(f"/proc/{self.pid}/status") as status:
            for line in status:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1]) / 1024
        raise RuntimeError("no VmHWM in /proc status")

    def end(self):
        """Ends the game as closing the window would, and waits for it, so
        that its trace is complete."""
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
        try:
            _, stderr = self.process.communicate(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            _, stderr = self.process.communicate()
        if self.process.returncode != 0:
            raise RuntimeError(f"the game ended with status {self.process.returncode}: {stderr.decode()[-500:]}")
