"""A generated class of 25 children, its report's page printed by Chromium to
PDF on A4 and on Letter paper: at most 27 pages, the class before the first
child, then a page a child holding their chart, their sums to practise and
their progress by week; and on the page itself, the grid of children against
the strategy groups in the states of each child's own chart.

Usage: check_printed_class.py GAME DATA SOURCE OUT
Exits 77 (skipped) when selenium, Chromium or poppler's tools are missing."""

import base64
import os
import pathlib
import re
import shutil
import subprocess
import sys

game, data, source, out = sys.argv[1:5]
out = pathlib.Path(out)
shutil.rmtree(out, ignore_errors=True)
out.mkdir(parents=True)
CHILDREN = 25
MOST_PAGES = CHILDREN + 2
PAPERS = {"A4": (8.27, 11.69), "Letter": (8.5, 11.0)}

try:
    sys.path.insert(0, str(pathlib.Path(source) / "tests" / "web"))
    import browser
except ImportError:
    print("selenium is not installed: the page is not printed", file=sys.stderr)
    sys.exit(77)
if not os.path.exists(os.environ.get("VQ_CHROMIUM", "/usr/bin/chromium")) or not shutil.which("pdftotext"):
    print("no Chromium or no poppler-utils: the page is not printed", file=sys.stderr)
    sys.exit(77)

logs = out / "class"
subprocess.run([sys.executable, str(pathlib.Path(source) / "bench" / "practice.py"), "--demo", str(logs),
                "--children", str(CHILDREN)], check=True)
files = sorted(str(f) for f in logs.iterdir())
assert len(files) == CHILDREN, files
report = subprocess.run([game, "--data", data, "--report", *files, "--until", "2026-01-31", "--report-html",
                         str(out / "class.html")], capture_output=True)
assert report.returncode == 0, report.stderr.decode()


def pages_of(pdf):
    """The text of each page of the PDF, as poppler reads it."""
    info = subprocess.run(["pdfinfo", str(pdf)], capture_output=True, text=True, check=True).stdout
    count = int(re.search(r"^Pages:\s+(\d+)", info, re.M).group(1))
    return [subprocess.run(["pdftotext", "-layout", "-f", str(n), "-l", str(n), str(pdf), "-"], capture_output=True,
                           text=True, check=True).stdout for n in range(1, count + 1)]


with browser.page_in_folder(out, "class.html", 1200, 1000) as driver:
    # The grid agrees with every chart: each sum a grid's bar names under a
    # state is in that state on the child's chart, and each bar holds its group.
    charts = driver.execute_script("""
        const charts = {};
        document.querySelectorAll('section.child').forEach(s => {
          const cells = {};
          s.querySelectorAll('.chart svg g > title').forEach(t => {
            const [sum, state] = t.textContent.split(': ');
            cells[sum] = state;
          });
          charts[s.querySelector('h2').textContent] = cells;
        });
        return charts;""")
    grid = driver.execute_script("""
        return Array.from(document.querySelectorAll('table.grid tbody tr')).map(row =>
          [row.cells[0].textContent, Array.from(row.querySelectorAll('svg > title'), t => t.textContent)]);""")
    assert len(charts) == CHILDREN and len(grid) == CHILDREN, (len(charts), len(grid))
    for name, bars in grid:
        chart = charts[name]
        named = 0
        for bar in bars:
            for part in bar.split("; "):
                state, sums = part.split(": ", 1)
                for sum_ in sums.split(", "):
                    assert chart[sum_] == state, (name, sum_, state, chart[sum_])
                    named += 1
        assert named == len(chart), (name, named, len(chart))

    for paper, (width, height) in PAPERS.items():
        pdf = out / f"class-{paper}.pdf"
        printed = driver.execute_cdp_cmd("Page.printToPDF", {"paperWidth": width, "paperHeight": height,
                                                             "printBackground": True})
        pdf.write_bytes(base64.b64decode(printed["data"]))
        pages = pages_of(pdf)
        assert len(pages) <= MOST_PAGES, f"{paper}: {len(pages)} pages"
        first_child = next(i for i, text in enumerate(pages) if "To practise next" in text)
        assert "The class" in pages[0] and first_child > 0, paper
        assert all("To practise next" not in text for text in pages[:first_child])
        assert "Sums by strategy" in "".join(pages[:first_child]), paper
        children = pages[first_child:]
        assert len(children) == CHILDREN, f"{paper}: {len(children)} pages of children"
        for text in children:
            heads = re.findall(r"^\s*(.+?): sums, \d+ fluent", text, re.M)
            assert len(heads) == 1, (paper, heads, text[:200])
            assert "To practise next" in text and "Progress by week" in text, (paper, heads)
            assert "sums fluent at the end of each week" in text, (paper, heads)
        print(f"{paper}: {len(pages)} pages, {first_child} of the class, then {len(children)} of children")
