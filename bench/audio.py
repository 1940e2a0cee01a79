"""The tones as the sound card would play them: SDL's disk audio driver
writes the game's stream of 32-bit float mono samples to a file, and each
tone is measured there, sample by sample."""

import array
import os
import threading
import time

# A tone sounds from the first sample at which its envelope has risen to
# half to the first at which it has fallen below half again: the softened
# edges then count as they would to the ear, and the length is the
# square wave's.
HALF = 0.5
# A square wave's transitions pass near zero for a sample or two.
GAP_SAMPLES = 4
# Reads of the pipe closer together than this are parts of one write.
FLUSH_SECONDS = 0.003


def tone_lengths(samples, sample_rate):
    """The length of each tone among the samples, in seconds. Tones that
    follow one another without a gap are one sound, and measured as one."""
    if not samples:
        return []
    peak = max(abs(v) for v in samples)
    if peak == 0:
        return []
    threshold = HALF * peak
    lengths = []
    start = last = None
    for i, v in enumerate(samples):
        if abs(v) >= threshold:
            if start is None:
                start = i
            elif i - last > GAP_SAMPLES:
                lengths.append((last + 1 - start) / sample_rate)
                start = i
            last = i
    if start is not None:
        lengths.append((last + 1 - start) / sample_rate)
    return lengths


class DiskAudio:
    """The disk driver's output, read through a named pipe as it is played.
    The game opens its device for each run of tones, and the driver rewrites
    a plain file at every opening; a pipe keeps it all. Each chunk is stamped
    on the monotonic clock as it arrives: the driver writes a buffer, then
    waits as long as it plays, so a chunk's first sample sounds on arrival."""

    def __init__(self, path):
        os.mkfifo(path)
        self.path = path
        self.chunks = []  # (monotonic seconds, samples)
        self._done = False
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()

    def _read(self):
        while not self._done:
            fd = os.open(self.path, os.O_RDONLY)  # until the game opens its device
            try:
                pending = b""
                while True:
                    data = os.read(fd, 1 << 16)
                    if not data:
                        break
                    arrived = time.monotonic()
                    data, pending = pending + data, b""
                    whole = len(data) - len(data) % 4
                    pending = data[whole:]
                    chunk = array.array("f")
                    chunk.frombytes(data[:whole])
                    self.chunks.append((arrived, chunk))
            finally:
                os.close(fd)

    def close(self):
        """Stops reading, once the game has ended."""
        self._done = True
        try:
            os.close(os.open(self.path, os.O_WRONLY | os.O_NONBLOCK))  # wakes the reader's open
        except OSError:
            pass
        self._reader.join(timeout=5)

    def samples(self):
        joined = array.array("f")
        for _, chunk in self.chunks:
            joined.extend(chunk)
        return joined

    def onsets(self, sample_rate):
        """The monotonic times at which sounds begin (through half the peak).
        A read may hold several of the driver's writes (its file is
        buffered): the last of them was written as the read came, the ones
        before one write's length earlier each. A write is the shortest read."""
        peak = max((abs(v) for _, chunk in self.chunks for v in chunk), default=0)
        if peak == 0:
            return []
        # Reads that come together are parts of one flush of the file.
        bursts = []
        for arrived, chunk in self.chunks:
            if bursts and arrived - bursts[-1][0] < FLUSH_SECONDS:
                bursts[-1] = (arrived, bursts[-1][1] + chunk)
            else:
                bursts.append((arrived, chunk))
        write = min(len(chunk) for _, chunk in bursts if len(chunk))
        threshold = HALF * peak
        times, quiet = [], GAP_SAMPLES + 1
        for arrived, chunk in bursts:
            written = arrived - (len(chunk) - write) / sample_rate  # the chunk's first sample
            for i, v in enumerate(chunk):
                if abs(v) >= threshold:
                    if quiet > GAP_SAMPLES:
                        times.append(written + i / sample_rate)
                    quiet = 0
                else:
                    quiet += 1
        return times
