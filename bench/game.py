"""The game as a process: started in a real window, its CPU time and memory
read from /proc, ended the way a desktop ends it (SIGTERM)."""

import os
import signal
import subprocess
import threading
import time

TITLE = "VELLOQUINTARIX"
# Threads are looked at this often while wake-ups are counted: one that
# ends in between (the audio thread, let go after a tone) loses at most
# this much of its count.
_TASK_POLL_SECONDS = 0.01


class Game:
    def __init__(self, binary, data, trace=None, audio_file=os.devnull, extra_args=()):
        env = dict(os.environ)
        # A stand-in for a sound card: the disk driver plays in real time into
        # a file, so the audio thread costs what it would on a desktop and
        # the tones as heard can be measured.
        env["SDL_AUDIODRIVER"] = "disk"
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

    def _switches_by_thread(self):
        counts = {}
        try:
            tasks = os.listdir(f"/proc/{self.pid}/task")
        except OSError:
            return counts
        for tid in tasks:
            try:
                with open(f"/proc/{self.pid}/task/{tid}/status") as status:
                    total = 0
                    for line in status:
                        if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                            total += int(line.split()[1])
                    counts[tid] = total
            except OSError:
                pass  # the thread has just ended
        return counts

    def activity(self, seconds, during=None):
        """Over the next seconds, while during() (if given) runs: the share
        of one core the game uses, and its wake-ups per second (voluntary and
        involuntary context switches of all its threads). during must return
        within that time."""
        first = self._switches_by_thread()
        last = dict(first)
        done = threading.Event()

        def watch():
            while not done.wait(_TASK_POLL_SECONDS):
                last.update(self._switches_by_thread())

        watcher = threading.Thread(target=watch, daemon=True)
        start_cpu, start = self.cpu_seconds(), time.monotonic()
        watcher.start()
        if during:
            during()
        left = start + seconds - time.monotonic()
        if left > 0:
            time.sleep(left)
        done.set()
        watcher.join()
        last.update(self._switches_by_thread())
        elapsed = time.monotonic() - start
        cpu = self.cpu_seconds() - start_cpu
        # A thread born meanwhile counts from 0.
        switches = sum(count - first.get(tid, 0) for tid, count in last.items())
        return cpu / elapsed, switches / elapsed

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
