"""The game's own figures, read from its headers, so that what the benchmarks
expect stays what the game was built with."""

import os
import re

_SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src")


def _constants(header):
    """The integer constants a header defines (`constexpr ... name = 1'000;`)."""
    with open(os.path.join(_SOURCE, header), encoding="utf-8") as f:
        text = f.read()
    found = {}
    for name, value in re.findall(r"constexpr\s+(?:std::)?\w+\s+(\w+)\s*=\s*([0-9']+)\s*;", text):
        found[name] = int(value.replace("'", ""))
    return found


def _need(constants, header, *names):
    missing = [n for n in names if n not in constants]
    if missing:
        raise RuntimeError(f"{header} no longer defines {', '.join(missing)}")
    return [constants[n] for n in names]


_PACING = _constants("machine/Pacing.h")
PASS_MICROS, PAUSE_COUNT_MICROS, SCORE_DELAY_MICROS, TIMER_HZ, TIMER_COUNTS_PER_TICK = _need(
    _PACING, "machine/Pacing.h", "passMicros", "pauseCountMicros", "scoreDelayMicros", "timerHz",
    "timerCountsPerTick")
TICK_SECONDS = TIMER_COUNTS_PER_TICK / TIMER_HZ
(SAMPLE_RATE,) = _need(_constants("machine/window/ToneSynth.h"), "machine/window/ToneSynth.h",
                       "defaultSampleRate")
