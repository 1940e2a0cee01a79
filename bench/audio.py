"""The tones as the sound card would play them: SDL's disk audio driver
writes the game's stream of 32-bit float mono samples to a file, and each
tone is measured there, sample by sample."""

import array

# A tone sounds from the first sample at which its envelope has risen to
# half to the first at which it has fallen below half again: the softened
# edges then count as they would to the ear, and the length is the
# square wave's.
HALF = 0.5
# A square wave's transitions pass near zero for a sample or two.
GAP_SAMPLES = 4


def tone_lengths(path, sample_rate):
    """The length of each tone in the file, in seconds. Tones that follow
    one another without a gap are one sound, and measured as one."""
    samples = array.array("f")
    with open(path, "rb") as f:
        samples.frombytes(f.read())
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
