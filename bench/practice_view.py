"""The page's Practice view over a class's year (30 players of 200
sessions, as bench/practice.py writes them), in headless Chromium, and its
section of docs/PERFORMANCE.md, with the page's size (bench/web.py's: what
a game loads and what the view adds):
  - import: from the files given to the view's Import to the view showing
    every player, with the reports on the screen put up, and to the note
    that says they are kept;
  - open again: from the click that opens the view once more (nothing
    changed) to the same.
Each run is a fresh browser with nothing kept. The times are the page's own
(performance.now()), from the moment the bench gives the files or clicks to
the last report frame on the screen loaded."""

import argparse
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "web"))
import browser  # noqa: E402
from figures import Figure, table, write_section  # noqa: E402
from web import page_size  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402

BEGIN, END = "<!-- bench/practice_view.py -->", "<!-- end of bench/practice_view.py -->"
PLAYERS, SESSIONS = 30, 200

# Watches the view: every report frame's load, and when the view last
# showed every player with the frames on the screen loaded.
WATCH = """
  const content = document.getElementById('practice-content');
  window.vqBench = {start: performance.now(), loads: new WeakMap(), first: content.firstElementChild};
  const watch = (frame) => frame.addEventListener('load', () => vqBench.loads.set(frame, performance.now()));
  document.querySelectorAll('iframe.practice-report').forEach((frame) => {
    if (!vqBench.loads.has(frame)) vqBench.loads.set(frame, 0);
  });
  if (!window.vqBenchObserver) {
    window.vqBenchObserver = new MutationObserver((changes) => {
      vqBench.changed = performance.now();
      changes.forEach((change) => change.addedNodes.forEach((node) => {
        if (node.querySelectorAll) node.querySelectorAll('iframe.practice-report').forEach(watch);
      }));
    });
    window.vqBenchObserver.observe(content, {childList: true, subtree: true});
  }
"""

# The time the view was shown, or null: every player there, the view's
# content made anew, the import's note there if one is due, and every frame
# on the screen with its report loaded;
# shown when the last of those changes came.
SHOWN = """
  const [players, noted] = arguments;
  const content = document.getElementById('practice-content');
  if (content.firstElementChild === vqBench.first) return null;
  if (noted && !document.getElementById('import-note')) return null;
  const sections = content.querySelectorAll('.practice-player');
  if (sections.length !== players) return null;
  let last = vqBench.changed || 0;
  for (const frame of content.querySelectorAll('iframe.practice-report')) {
    const box = frame.getBoundingClientRect();
    if (!frame.srcdoc) {
      if (box.bottom > 0 && box.top < innerHeight) return null;  // a report on the screen still to come
      continue;
    }
    const loaded = vqBench.loads.get(frame);
    if (loaded === undefined) return null;
    last = Math.max(last, loaded);
  }
  return {seconds: (last - vqBench.start) / 1000};
"""


# What the figures come from, written down once they were measured.
NOTES = [
    "",
    "Where an import's time goes (the page's own marks, a run at a load",
    "average of about 20): the 30 files (126 MB: sessions of the log's",
    "version 2, a quarter larger than version 1's 94.5 MB) read by four",
    "workers side by side, each with the practice module, 1.2 s (one reader",
    "alone takes about three times as long; the module's reader is about",
    "four times slower than the desktop's); keeping each session once, next",
    "to nothing (only sessions of one id are read again); the view shown at",
    "once from what is being stored, with the reports on the screen, two of",
    "them, 0.15 s to make and 0.5 s for Chromium to lay out; IndexedDB writing",
    "the 6000 sessions in one transaction, 2.3 s from the files read, while",
    "the view already shows them. Opening again reads the database (0.8 s,",
    "all 126 MB: IndexedDB tells no cheaper what changed) and keeps every",
    "report whose player's sessions are as they were.",
    "",
    "Target missed: the note that the sessions are kept comes after the",
    "reading and the database's write, about 3.5 s on this loaded machine;",
    "the write alone, one transaction of 126 MB, is its floor (2.3 s here).",
    "The view itself shows within the target.",
    "",
    "Before (the same bench and machine, sessions of version 1, 94.5 MB: the",
    "practice report in the game's module, every report made and put up at",
    "once, each file read by the game's module, small and slow, and every",
    "session read twice): import 25.3 s, open again 5.2 s; the page 1263 KB,",
    "427 KB gzipped.",
]


def class_year(folder):
    subprocess.run([sys.executable, os.path.join(os.path.dirname(__file__), "practice.py"), "--class-year", folder],
                   check=True)
    return sorted(os.path.join(folder, name) for name in os.listdir(folder))


def wait_shown(driver, noted=False, timeout=120):
    return browser.wait_for(lambda: driver.execute_script(SHOWN, PLAYERS, noted), timeout=timeout,
                            what="the view")["seconds"]


def run_once(page_url, files):
    driver = browser.chromium()
    try:
        driver.get(page_url)
        game = "return !!(window.Module && Module.vq && Module.vq.practiceRead)"
        browser.wait_for(lambda: driver.execute_script(game),
                         timeout=30, what="the game")
        driver.find_element(By.ID, "practice-open").click()
        browser.wait_for(lambda: "No practice is kept" in driver.find_element(By.ID, "practice").text,
                         timeout=30, what="the empty view")
        driver.execute_script(WATCH)
        driver.find_element(By.ID, "import-files").send_keys("\n".join(files))
        shown = wait_shown(driver)
        kept = wait_shown(driver, noted=True)
        note = driver.find_element(By.ID, "import-note").text
        expected = f"{PLAYERS * SESSIONS} sessions imported"
        if expected not in note:
            raise AssertionError(f"the import said {note!r}")
        driver.find_element(By.ID, "practice-close").click()
        time.sleep(1)
        driver.execute_script(WATCH + "document.getElementById('practice-open').click();")
        opened = wait_shown(driver)
        return shown, kept, opened
    finally:
        driver.quit()


def section(figures, runs):
    chromium = os.popen("chromium --version 2>/dev/null").read().split(" built on")[0].strip() or "Chromium"
    return "\n".join([
        BEGIN,
        "## The Practice view of a class",
        "",
        f"Figures of `bench/practice_view.py`, {runs} runs; {chromium} headless (`--headless=new`, no GPU,",
        "a window of 1024x800), the page served by `python3 -m http.server` on 127.0.0.1.",
        f"Measured {time.strftime('%Y-%m-%d %H:%M UTC', time.gmtime())}, the machine's load average "
        f"{os.getloadavg()[0]:.1f} (other work on its cores slows the import most: its readers run side by side).",
        "Run on the built page (`tools/build-web.sh`): `/usr/bin/python3 bench/practice_view.py [--runs N]`.",
        f"A class's year: {PLAYERS} players of {SESSIONS} sessions, one file a player, as `bench/practice.py`",
        "writes them.",
        "",
        table(figures),
        "",
        "- **Size**: as in bench/web.py: every file the page loads, each gzipped at",
        "  level 9; what a game loads, and the practice module that the view loads.",
        "- **Import**: from the files given to the view's Import to every player",
        "  shown with the reports on the screen loaded, in a browser with nothing",
        "  kept; and to the import's note, which comes once the database has",
        "  written the sessions (the view shows them while it writes).",
        "- **Open again**: the view closed and opened once more with nothing changed,",
        "  from the click to the same.",
        *NOTES,
        END,
    ])


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--page", default="build-web/site")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--out", default="docs/PERFORMANCE.md")
    args = parser.parse_args()
    log = lambda text: print(text, file=sys.stderr, flush=True)  # noqa: E731

    shown = Figure("A class's year imported: the view shows it", "s", "≤ 3 s", digits=2, limit=3)
    kept = Figure("A class's year imported: kept, the note there", "s", "≤ 3 s", digits=2, limit=3)
    opened = Figure("The view of a class's year opened again", "s", "≤ 1 s", digits=2, limit=1)
    with tempfile.TemporaryDirectory() as work:
        files = class_year(os.path.join(work, "class"))
        server = browser.Server(args.page)
        server.start()
        try:
            for run in range(args.runs):
                log(f"run {run + 1} of {args.runs}")
                s, k, o = run_once(server.url + "?seed=1", files)
                log(f"  import shown {s:.2f} s, kept {k:.2f} s, open again {o:.2f} s")
                shown.add(s)
                kept.add(k)
                opened.add(o)
        finally:
            server.stop()
    text = section(page_size(args.page) + [shown, kept, opened], args.runs)
    print(text)
    write_section(args.out, BEGIN, END, text)
    log(f"written to {args.out}")


if __name__ == "__main__":
    main()
