"""Players' names as people type them, and worse, through every output of the
report: names starting with '=' or '+', with terminal control sequences,
with bytes that are no UTF-8, and two names that are shown alike. The CSV
opens as UTF-8 with no cell a formula, the SVG charts are well-formed XML,
the text holds no control character and no invalid byte, and every player
has chart files of their own.

Usage: check_names.py GAME DATA OUT"""

import csv
import io
import pathlib
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

game, data, out = sys.argv[1:4]
out = pathlib.Path(out)
shutil.rmtree(out, ignore_errors=True)
out.mkdir(parents=True)

NAMES = [
    b'=HYPERLINK("http://example.invalid","x")',
    b"+0 and +1",
    b"-2",                          # a number, which is no formula
    b"Ann\x1b]0;owned\x07\x1b[2J",  # sets a terminal's title, clears its screen
    b"Bo\xff\xfe",                  # no UTF-8
    b"C\x01",                       # shown as C\x01 ...
    b"C\\x01",                      # ... as this one is typed
    "Zoë".encode(),
    "Zoé".encode(),
]

# One session a player: a game, a wave, a hit and a miss.
BODY = b"""1000 game 7 9 2 keys
1000 wave 1
1000 ship 1 9 9
1000 ship 2 1 9
1000 ship 3 2 3
1000 ship 4 3 6
1000 ship 5 9 8
1000 at 3
1500 hit 3 5
1700 ship 3 4 4
2500 miss 3 7
3000 end time
3100 bye
"""
log = b""
for number, name in enumerate(NAMES):
    log += (b"velloquintarix practice 1\nprogram 1.0.0\nplayer " + name + b"\nsession 20261220-16%02d00.000000\n"
            % number + b"start 2026-12-20 16:%02d:00.000\n" % number + BODY)
# A session of a later version is left out and named, on standard error and in the report.
log += (b"velloquintarix practice 99\nprogram 9.0.0\nplayer Eve\x1b[2J\nsession 2026\x1b]0;x\x07\n"
        b"start 2026-12-20 17:00:00.000\n" + BODY)
(out / "names.practice").write_bytes(log)


def report(*arguments):
    result = subprocess.run([game, "--data", data, "--report", str(out / "names.practice"), "--until", "2026-12-21",
                             *arguments], capture_output=True)
    assert result.returncode == 0, result.stderr.decode(errors="replace")
    assert b"\x1b" not in result.stderr and b"Eve\\x1b[2J" in result.stderr, result.stderr
    return result.stdout


text = report("--report-svg", str(out / "chart.svg"), "--report-png", str(out / "chart.png"), "--csv-dir",
              str(out / "csv"), "--report-html", str(out / "report.html"))
shown = text.decode("utf-8")  # raises on an invalid byte
controls = [c for c in shown if (ord(c) < 0x20 and c != "\n") or 0x7F <= ord(c) < 0xA0]
assert not controls, controls
assert "Ann\\x1b]0;owned\\x07\\x1b[2J" in shown and "Bo\\xff\\xfe" in shown and "Eve\\x1b[2J" in shown
assert "== 9 players" not in shown and shown.count("\n== ") == len(NAMES) + 1, "a player each, then the class"

# The CSV, read as a spreadsheet reads it.
for name in ("players", "facts", "sessions", "weeks"):
    raw = (out / "csv" / f"{name}.csv").read_bytes()
    assert raw.startswith(b"\xef\xbb\xbf"), name
    rows = list(csv.reader(io.StringIO(raw.decode("utf-8-sig"), newline="")))
    for row in rows[1:]:
        for cell in row:
            assert not cell or cell[0] not in "=+@\t\r" and (cell[0] != "-" or cell.lstrip("-").replace(".", "").isdigit()), (name, row)
players = [row[0] for row in csv.reader(io.StringIO((out / "csv" / "players.csv").read_bytes().decode("utf-8-sig")))][1:]
assert len(players) == len(NAMES), players
assert "'=HYPERLINK(\"http://example.invalid\",\"x\")" in players and "'+0 and +1" in players
assert "-2" in players, "a number is no formula: it stays as it is"

# The charts: a file each, none over another, each well-formed XML.
svgs = sorted(out.glob("chart-*.svg"))
pngs = sorted(out.glob("chart-*.png"))
assert len(svgs) == len(NAMES) and len(pngs) == len(NAMES), ([p.name for p in svgs], [p.name for p in pngs])
titles = set()
for svg in svgs:
    root = ElementTree.fromstring(svg.read_bytes())
    titles.add(root.find("{http://www.w3.org/2000/svg}title").text)
assert len(titles) == len(NAMES) - 1, titles  # C\x01 and the typed C\x01 are shown alike, and kept apart
assert "chart-Zoë.svg" in {p.name for p in svgs} and "chart-Zoé.svg" in {p.name for p in svgs}

page = (out / "report.html").read_bytes().decode("utf-8")
assert "\x1b" not in page and "\x01" not in page
print(f"{len(NAMES)} players, {len(svgs)} charts of each kind: " + ", ".join(p.name for p in svgs))
