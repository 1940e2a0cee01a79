"""Reading the game's trace (VQ_TRACE=FILE) and the figures taken from it.

The events and their fields are those of src/machine/TraceFile.h; times are
the host's microseconds, and the first line maps them onto the system's
monotonic clock.
"""

from dataclasses import dataclass, field

# The answer under the launcher is drawn at pixel rows 131 to 137: the
# 8-pixel bands of text rows 17 and 18.
ANSWER_BANDS = (1 << 16) | (1 << 17)


@dataclass
class Trace:
    monotonic_origin: int = 0  # monotonic microseconds at host time host_origin
    host_origin: int = 0
    passes: list = field(default_factory=list)    # end times
    pauses: list = field(default_factory=list)    # (start, end, count)
    delays: list = field(default_factory=list)    # (start, end)
    tones: list = field(default_factory=list)     # (start, length, divider)
    pictures: list = field(default_factory=list)  # (time, hash, name)
    keys: list = field(default_factory=list)      # (time, key text as bytes)
    presents: list = field(default_factory=list)  # (start, end, hash, bands)

    def to_monotonic_seconds(self, host_micros):
        return (self.monotonic_origin + host_micros - self.host_origin) / 1e6


def read(path):
    trace = Trace()
    with open(path) as lines:
        for line in lines:
            f = line.split()
            if not f:
                continue
            kind = f[0]
            if kind == "clock":
                trace.monotonic_origin, trace.host_origin = int(f[1]), int(f[2])
            elif kind == "pass":
                trace.passes.append(int(f[1]))
            elif kind == "pause":
                trace.pauses.append((int(f[1]), int(f[2]), int(f[3])))
            elif kind == "delay":
                trace.delays.append((int(f[1]), int(f[2])))
            elif kind == "tone":
                trace.tones.append((int(f[1]), int(f[2]), int(f[3])))
            elif kind == "picture":
                trace.pictures.append((int(f[1]), f[2], f[3]))
            elif kind == "key":
                trace.keys.append((int(f[1]), bytes.fromhex(f[2]) if len(f) > 2 else b""))
            elif kind == "present":
                trace.presents.append((int(f[1]), int(f[2]), f[3], int(f[4], 16)))
    return trace


def startup_seconds(trace, spawned_monotonic, picture="QUELB3.SCR"):
    """From the process's start to the end of the first present of the title picture."""
    shown = [p for p in trace.pictures if p[2] == picture]
    if not shown:
        raise RuntimeError("the title picture was never loaded")
    _, screen, _ = shown[0]
    for start, end, frame, _ in trace.presents:
        if frame == screen:
            return trace.to_monotonic_seconds(end) - spawned_monotonic
    raise RuntimeError("the title picture was never presented")


def _waits(trace):
    return sorted([(s, e) for s, e, _ in trace.pauses] + list(trace.delays))


def pass_segments(trace, minimum=200):
    """Runs of passes with no pause or delay in between, each as its list of end times."""
    waits = _waits(trace)
    segments, current, w = [], [], 0
    for t in trace.passes:
        broke = False
        while w < len(waits) and waits[w][0] <= t:
            broke = True
            w += 1
        if broke and current:
            segments.append(current)
            current = []
        current.append(t)
    if current:
        segments.append(current)
    return [s for s in segments if len(s) >= minimum]


def mean_pass_micros(trace):
    """The mean length of a pass over the runs of passes without waits."""
    total_time = total_passes = 0
    for segment in pass_segments(trace):
        total_time += segment[-1] - segment[0]
        total_passes += len(segment) - 1
    if not total_passes:
        raise RuntimeError("no run of passes to measure")
    return total_time / total_passes


def descent_intervals(trace, ship_tone_micros):
    """The times between the tones of consecutive descent steps, within runs of
    passes without waits (a descent step sounds the ship tone)."""
    intervals = []
    for segment in pass_segments(trace):
        starts = [s for s, length, _ in trace.tones
                  if abs(length - ship_tone_micros) < 50 and segment[0] <= s <= segment[-1]]
        intervals += [b - a for a, b in zip(starts, starts[1:])]
    return intervals


def tone_start_delays(trace, onsets):
    """For each tone that does not follow another without a gap, the time in
    seconds from the pass that started it to the first sound heard after it
    (onsets: monotonic times at which sounds begin)."""
    delays, previous_end, i = [], None, 0
    for start, length, _ in sorted(trace.tones):
        follows = previous_end == start
        previous_end = start + length
        if follows:
            continue
        at = trace.to_monotonic_seconds(start)
        while i < len(onsets) and onsets[i] < at - 0.002:
            i += 1
        if i < len(onsets):
            delays.append(onsets[i] - at)
    return delays


def pause_micros_per_count(trace):
    """For each pause count the game used, the real length of one count in each pause."""
    by_count = {}
    for start, end, count in trace.pauses:
        by_count.setdefault(count, []).append((end - start) / count)
    return by_count


def delay_micros(trace):
    return [end - start for start, end in trace.delays]


def answer_latencies(trace, pressed_monotonic=None):
    """For each digit key, the time from its arrival (or from its press, when
    the press times are given) to the end of the first present that changed
    the answer under the launcher. Returns (from arrival, from press) in
    microseconds; the second list is empty without press times."""
    digits = [t for t, text in trace.keys if len(text) == 1 and text.isdigit()]
    from_arrival, from_press = [], []
    presents = [p for p in trace.presents if p[3] & ANSWER_BANDS]
    i = 0
    for n, t in enumerate(digits):
        while i < len(presents) and presents[i][0] < t:
            i += 1
        if i == len(presents):
            break
        shown = presents[i][1]
        from_arrival.append(shown - t)
        if pressed_monotonic is not None and n < len(pressed_monotonic):
            from_press.append((trace.to_monotonic_seconds(shown) - pressed_monotonic[n]) * 1e6)
    return from_arrival, from_press


def present_micros(trace):
    """How long each present took, from the start of drawing to the display having it."""
    return [end - start for start, end, _, _ in trace.presents]


def percentile(values, p):
    """The nearest-rank percentile."""
    ordered = sorted(values)
    if not ordered:
        raise ValueError("no values")
    rank = max(1, -(-len(ordered) * p // 100))
    return ordered[int(rank) - 1]
