"""What each thread of a process costs: its CPU time (/proc/PID/task/TID/schedstat,
to the nanosecond), its wake-ups (voluntary and involuntary context switches)
and the threads born meanwhile. The threads are read often, so that one that
lives a tenth of a second (a thread an audio device starts and ends) counts
with all but its last few milliseconds."""

import os
import threading
import time
from dataclasses import dataclass, field

# How often the threads are read: a thread that ends in between loses at
# most this much of its CPU and its count.
POLL_SECONDS = 0.005


@dataclass
class _Seen:
    name: str
    cpu_ns: int = 0
    switches: int = 0
    first_cpu_ns: int = 0     # at the start of the measurement, 0 for a thread born during it
    first_switches: int = 0
    born: bool = False        # born during the measurement


@dataclass
class ThreadUse:
    """One kind of thread (those of one name): share of a core, wake-ups a second,
    how many of them were seen."""
    cpu: float
    wakes: float
    count: int


@dataclass
class Activity:
    cpu: float                  # share of one core, all threads, ended ones included
    wakes: float                # a second, all threads
    new_threads: float          # threads born a second
    by_thread: dict = field(default_factory=dict)  # name -> ThreadUse


def _read_int_fields(path):
    with open(path) as f:
        return f.read().split()


class ThreadWatch:
    """Reads the threads of process pid every POLL_SECONDS while measuring."""

    def __init__(self, pid, main_name="main"):
        self.pid, self.main_name = pid, main_name
        self._seen = {}
        self._process_name = self._comm(pid)

    def _comm(self, tid):
        try:
            with open(f"/proc/{self.pid}/task/{tid}/comm") as f:
                return f.read().strip()
        except OSError:
            return "a thread gone before its name was read"

    def _name(self, tid):
        if int(tid) == self.pid:
            return self.main_name
        return self._comm(tid)

    def _poll(self, baseline=False):
        try:
            tasks = os.listdir(f"/proc/{self.pid}/task")
        except OSError:
            return
        for tid in tasks:
            base = f"/proc/{self.pid}/task/{tid}"
            try:
                cpu_ns = int(_read_int_fields(base + "/schedstat")[0])
                switches = 0
                with open(base + "/status") as status:
                    for line in status:
                        if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                            switches += int(line.split()[1])
            except (OSError, IndexError, ValueError):
                continue  # it has just ended
            seen = self._seen.get(tid)
            if seen is None:
                seen = _Seen(self._name(tid), born=not baseline)
                if baseline:
                    seen.first_cpu_ns, seen.first_switches = cpu_ns, switches
                self._seen[tid] = seen
            elif seen.name == self._process_name and int(tid) != self.pid:
                seen.name = self._name(tid)  # a thread names itself just after its birth
            seen.cpu_ns, seen.switches = cpu_ns, switches

    def measure(self, seconds, process_cpu_seconds, during=None):
        """Over the next seconds, while during() (if given) runs: the Activity.
        process_cpu_seconds() reads the whole process's CPU time, which counts
        the threads that ended to the last nanosecond."""
        self._seen = {}
        self._poll(baseline=True)
        done = threading.Event()

        def watch():
            while not done.wait(POLL_SECONDS):
                self._poll()

        watcher = threading.Thread(target=watch, daemon=True)
        start_cpu, start = process_cpu_seconds(), time.monotonic()
        watcher.start()
        if during:
            during()
        left = start + seconds - time.monotonic()
        if left > 0:
            time.sleep(left)
        done.set()
        watcher.join()
        self._poll()
        elapsed = time.monotonic() - start
        cpu = process_cpu_seconds() - start_cpu
        by_thread = {}
        for seen in self._seen.values():
            use = by_thread.setdefault(seen.name, ThreadUse(0.0, 0.0, 0))
            use.cpu += (seen.cpu_ns - seen.first_cpu_ns) / 1e9 / elapsed
            use.wakes += (seen.switches - seen.first_switches) / elapsed
            use.count += 1
        wakes = sum(use.wakes for use in by_thread.values())
        born = sum(1 for seen in self._seen.values() if seen.born)
        return Activity(cpu / elapsed, wakes, born / elapsed, by_thread)
