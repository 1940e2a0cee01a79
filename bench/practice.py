"""The practice log's size and the report's speed, on generated sessions.

  python3 bench/practice.py [--build build] [--data DIR] [--work DIR] [--school N]

Writes practice logs as the game writes them (one line an event, the times
of a brisk child's ten-minute session of five two-minute games), then:
  - a child's year: 200 sessions, the bytes kept (target: under 5 MB);
  - a class's year: 30 players x 200 sessions, the report's time (under 2 s);
  - a school: N sessions (100 000), the report's time (under 30 s) and its
    peak memory, against a tenth of them (flat memory: about the same).
Each player's sessions go to one file, as an export of them would.
--class-year DIR only writes the class's year into DIR (bench/practice_view.py
imports it into the page)."""

import argparse
import hashlib
import os
import pathlib
import random
import resource
import shutil
import subprocess
import sys
import time

parser = argparse.ArgumentParser()
parser.add_argument("--build", default="build")
parser.add_argument("--data", default=None)
parser.add_argument("--work", default="/tmp/vq-practice-bench")
parser.add_argument("--school", type=int, default=100000)
parser.add_argument("--log-version", type=int, default=2, choices=(1, 2),
                    help="the version of the practice log written (1: no answer keys, timed to the shot)")
parser.add_argument("--class-states", metavar="DIR",
                    help="only write a generated class (30 players, 20 sessions each over six weeks) into DIR, "
                         "report it there and count the sums in each state")
parser.add_argument("--demo", help="only write a generated class's month of practice logs into this folder "
                                   "(the README's pictures are made from it)")
parser.add_argument("--class-year", help="only write the class's year of practice logs into this folder")
args = parser.parse_args()
game = str(pathlib.Path(args.build) / "velloquintarix")
data = args.data or str(pathlib.Path(args.build) / "data")

GAME_MS, GAMES = 120_000, 5


def session_events(rng, skill, version=None):
    """The event lines of one ten-minute session: five games, each with its
    waves, ships, moves, answer keys and shots. skill 0..1: how fast and sure
    the child is. Version 1 has no answer keys nor crashes."""
    version = version or args.log_version
    lines, now = [], 0
    for _ in range(GAMES):
        start = now
        lines.append(f"{now} game 7 9 2 keys")
        wave = 0
        column = 3
        ships = {}
        while now - start < GAME_MS:
            if wave == 0 or rng.random() < 0.04:  # a crash: the next wave
                if wave and version >= 2:
                    lines.append(f"{now} crash {rng.randrange(1, 6)}")
                wave = wave % 3 + 1
                lines.append(f"{now} wave {wave}")
                for c in range(1, 6):
                    ships[c] = (rng.randrange(10), rng.randrange(10))
                    lines.append(f"{now} ship {c} {ships[c][0]} {ships[c][1]}")
                lines.append(f"{now} at {column}")
            target = rng.randrange(1, 6)
            while column != target:
                column += 1 if target > column else -1
                now += 150
                lines.append(f"{now} at {column}")
            a, b = ships[target]
            hard = (a + b > 10) + (a > 5 and b > 5)
            right = rng.random() < 0.75 + 0.2 * skill - 0.1 * hard
            answer = a + b if right else max(0, a + b + rng.choice((-2, -1, 1, 2)))
            # To the first answer key; then the other digit and the fire key at a child's pace.
            now += int(rng.lognormvariate(0.4 + hard * 0.3 - skill, 0.4) * 1000)
            for i, digit in enumerate(str(answer)):
                now += rng.randint(150, 400) if i else 0
                if version >= 2:
                    lines.append(f"{now} key {str(answer)[:i + 1]} {digit}")
            now += 300
            if right:
                lines.append(f"{now} hit {target} {a + b}")
                now += 500
                ships[target] = (rng.randrange(10), rng.randrange(10))
                lines.append(f"{now} ship {target} {ships[target][0]} {ships[target][1]}")
            else:
                lines.append(f"{now} miss {target} {answer}")
                now += 200
        lines.append(f"{now} end time")
        now += 3000
    lines.append(f"{now} bye")
    return "\n".join(lines) + "\n"


def header(player, day, slot):
    date = f"2026-{1 + day // 28:02d}-{1 + day % 28:02d}"
    clock = f"{8 + slot:02d}:{(day * 7) % 60:02d}:00.000"
    if args.log_version == 1:
        return (f"velloquintarix practice 1\nprogram 1.0.0\nplayer {player}\n"
                f"session {date.replace('-', '')}-{clock.replace(':', '').replace('.', '')}-{player}\n"
                f"start {date} {clock}\n")
    # The id's random part from the player, the day and the slot, so that a generated class is the same each time.
    part = int(hashlib.sha256(f"{player} {day} {slot}".encode()).hexdigest()[:16], 16)
    return (f"velloquintarix practice 2\nprogram 1.0.0\nplayer {player}\nsession {date.replace('-', '')}-{part:016x}\n"
            f"start {date} {clock}\nutc {date} {clock}\n")


def write_player(folder, player, sessions, bodies, rng):
    with open(folder / f"{player}.practice", "w") as out:
        for s in range(sessions):
            out.write(header(player, s % 200, s // 200) + rng.choice(bodies))


def make(folder, players, sessions, bodies, rng):
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir(parents=True)
    for p in range(players):
        write_player(folder, f"p{p:05d}", sessions, bodies, rng)
    return sorted(str(f) for f in folder.iterdir())


def report(files):
    """The report's wall time and peak memory, as a child process of its own."""
    before = time.monotonic()
    child = subprocess.Popen([game, "--data", data, "--report", *files], stdout=subprocess.DEVNULL)
    _, status, usage = os.wait4(child.pid, 0)
    assert os.waitstatus_to_exitcode(status) == 0
    return time.monotonic() - before, usage.ru_maxrss / 1024


if args.demo:
    # Four children over four weeks, each a little quicker and surer as the days go.
    demo = pathlib.Path(args.demo)
    demo.mkdir(parents=True, exist_ok=True)
    rng = random.Random(3)
    for name, base in (("Ann", -0.75), ("Ben", -1.0), ("Cleo", -0.5), ("Dev", -1.2)):
        with open(demo / f"{name}.practice", "w") as out:
            for day in range(0, 28, 4):
                out.write(header(name, day, 8) + session_events(rng, base + day / 60))
    sys.exit(0)

if args.class_states:
    # A class to count the states of, before and after a rule changes.
    import csv
    folder = pathlib.Path(args.class_states)
    rng = random.Random(11)
    files = []
    shutil.rmtree(folder, ignore_errors=True)
    (folder / "csv").mkdir(parents=True)
    for p in range(30):
        name, base = f"c{p:02d}", rng.uniform(-1.2, 0.2)
        files.append(folder / f"{name}.practice")
        with open(files[-1], "w") as out:
            for s in range(20):
                out.write(header(name, s * 2, 0) + session_events(rng, base + s / 40))
    subprocess.run([game, "--data", data, "--report", *map(str, files), "--csv-dir", str(folder / "csv")],
                   stdout=subprocess.DEVNULL, check=True)
    with open(folder / "csv" / "facts.csv") as f:
        rows = list(csv.DictReader(f))
    counts = {}
    for row in rows:
        counts[row["state"]] = counts.get(row["state"], 0) + 1
    fluent = [r for r in rows if r["state"] == "fluent"]
    under = sum(1 for r in fluent if int(r["fired_at"]) and int(r["right"]) / int(r["fired_at"]) < 0.75)
    print(f"{len(rows)} sums met by 30 players: " + ", ".join(f"{k} {v}" for k, v in sorted(counts.items())))
    print(f"fluent with under 75 % right overall: {under} of {len(fluent)}")
    sys.exit(0)

work = pathlib.Path(args.work)
rng = random.Random(7)
# Distinct sessions to draw from; the report does not know them apart.
bodies = [session_events(rng, rng.random()) for _ in range(400)]

if args.class_year:
    make(pathlib.Path(args.class_year), 30, 200, bodies, rng)
    sys.exit(0)

year = make(work / "child", 1, 200, bodies, rng)
size = sum(os.path.getsize(f) for f in year)
print(f"a child's year, 200 sessions of 10 minutes: {size / 1e6:.2f} MB ({size / 200 / 1024:.1f} KB a session); target under 5 MB")

cls = make(work / "class", 30, 200, bodies, rng)
seconds, peak = report(cls)
print(f"a class's year, 30 x 200 sessions: {seconds:.2f} s, {peak:.0f} MB at most; target under 2 s")

for sessions in (args.school // 10, args.school):
    files = make(work / "school", sessions // 200, 200, bodies, rng)
    seconds, peak = report(files)
    print(f"a school, {sessions} sessions: {seconds:.1f} s, {peak:.0f} MB at most; target under 30 s, flat memory")
shutil.rmtree(work, ignore_errors=True)
