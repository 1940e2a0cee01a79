"""The report's files as their readers see them: the CSV tables through
Python's csv module, the page in headless Chromium (no script runs, nothing is
fetched), the chart as a PNG of the size asked for and as an SVG that parses
as XML.

Usage: check_report_files.py GAME DATA FIXTURES OUT
Exits 77 (skipped) when selenium or Chromium is missing."""

import csv
import io
import os
import pathlib
import struct
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

game, data, fixtures, out = sys.argv[1:5]
out = pathlib.Path(out)
out.mkdir(parents=True, exist_ok=True)
files = [str(pathlib.Path(fixtures) / name) for name in ("keyboard.vqj", "joystick.vqj", "two-players.practice")]


def run(*arguments):
    result = subprocess.run([game, "--data", data, "--report", *files, *arguments], capture_output=True)
    assert result.returncode == 0, result.stderr.decode()
    return result.stdout


# --csv-dir: one table a file, a header row, CRLF, bare numbers.
run("--csv-dir", str(out / "csv"), "--report-html", str(out / "report.html"), "--report-png", str(out / "chart.png"),
    "--chart-scale", "3", "--report-svg", str(out / "chart.svg"))
numeric = {"a", "b", "shown", "fired_at", "right", "accuracy", "minutes", "answer_seconds", "sessions", "games",
           "shots", "fluent", "hits", "misses"}
kinds = set()
for table in sorted((out / "csv").glob("*.csv")):
    raw = table.read_bytes()
    assert raw.endswith(b"\r\n") and b"\n" not in raw.replace(b"\r\n", b""), f"{table.name}: not CRLF"
    rows = list(csv.reader(io.StringIO(raw.decode("utf-8"), newline="")))
    header, body = rows[0], rows[1:]
    kinds.add(table.stem)
    for row in body:
        assert len(row) == len(header), f"{table.name}: {row}"
        for name, value in zip(header, row):
            if name in numeric and value:
                float(value)  # a bare number: no "%", no unit
            assert "%" not in value or name not in numeric
assert {"sessions", "days", "games", "facts", "groups", "players", "class"} <= kinds, kinds
facts = list(csv.DictReader(open(out / "csv" / "facts.csv", newline="", encoding="utf-8")))
assert all(row["first_met_date"] and row["first_met_session"] and row["last_met_date"] for row in facts)
players = {row["player"] for row in facts}
assert players == {"", "Ann", "Bo"}, players

# --csv: every table in one stream, the first field naming its kind.
stream = list(csv.reader(io.StringIO(run("--csv").decode("utf-8"), newline="")))
assert {row[0] for row in stream} - {"kind"} == kinds, {row[0] for row in stream}

# The chart: a PNG three times its own size.
png = (out / "chart-Ann.png").read_bytes()
width, height = struct.unpack(">II", png[16:24])
assert png[:8] == b"\x89PNG\r\n\x1a\n" and width % 3 == 0 and height % 3 == 0 and width >= 1200, (width, height)

# The chart as SVG: well-formed XML, every cell of the table with the symbol
# of its state, the legend with all five, and the same drawing as the page's.
SVG = "{http://www.w3.org/2000/svg}"
symbols = {"fluent": "polyline", "accurate but slow": "polygon", "needs practice": "path",
           "too few tries yet": "ellipse", "shown, not answered": "circle", "never shown": None}
drawing = (out / "chart-Ann.svg").read_text(encoding="utf-8")
root = ElementTree.fromstring(drawing.encode("utf-8"))
assert root.tag == SVG + "svg", root.tag
cells = {}
for cell in root.iter(SVG + "g"):
    state = cell.find(SVG + "title").text.split(": ", 1)[1]
    drawn = [e.tag[len(SVG):] for e in cell if e.tag[len(SVG):] in ("polyline", "polygon", "path", "ellipse", "circle")]
    assert drawn == ([symbols[state]] if symbols[state] else []), (cell.find(SVG + "title").text, drawn)
    cells[state] = cells.get(state, 0) + 1
assert sum(cells.values()) == 100 and len(cells) >= 3, cells
legend = {e.text for e in root.iter(SVG + "text")}
assert set(symbols) <= legend, legend
assert drawing.split("\n", 1)[1].strip() in (out / "report.html").read_text(encoding="utf-8")
assert (out / "chart-Bo.svg").exists()

try:
    sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "web"))
    import browser
except ImportError:
    print("selenium is not installed: the page is not opened", file=sys.stderr)
    sys.exit(77)
if not os.path.exists(os.environ.get("VQ_CHROMIUM", "/usr/bin/chromium")):
    print("no Chromium: the page is not opened", file=sys.stderr)
    sys.exit(77)

server = browser.Server(str(out))
server.start()
driver = browser.chromium(1000, 1400)
try:
    driver.get(server.url + "report.html")
    browser.wait_for(lambda: driver.execute_script("return document.readyState") == "complete")
    assert driver.execute_script("return document.scripts.length") == 0
    fetched = driver.execute_script("return performance.getEntriesByType('resource').map(e => e.name)")
    assert fetched == [], fetched
    assert driver.execute_script("return document.querySelectorAll('svg').length") == 3
    assert "Practice report" in driver.title
    if os.environ.get("VQ_REPORT_SCREENSHOT"):
        driver.save_screenshot(os.environ["VQ_REPORT_SCREENSHOT"])
finally:
    driver.quit()
    server.stop()
print("the report's files read back")
