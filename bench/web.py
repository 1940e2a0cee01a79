"""Measures the web page (build-web/site/) in headless Chromium and writes its
section of docs/PERFORMANCE.md: the load to the title, the page's size, the
renderer's CPU use, and the play loop's pass from the game's trace."""

import argparse
import gzip
import itertools
import os
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "web"))
import browser  # noqa: E402
import trace as game_trace  # noqa: E402
from figures import Figure, table, within  # noqa: E402
from selenium.webdriver.common.action_chains import ActionChains  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402

BEGIN, END = "<!-- bench/web.sh -->", "<!-- end of bench/web.sh -->"
PAGE_FILES = ["index.html", "page.js", "page.css", "pad.js", "pad.css", "sw.js", "manifest.webmanifest",
              "velloquintarix.js", "velloquintarix.wasm", "velloquintarix.data", "icon-32.png", "icon-192.png",
              "icon-512.png"]
CPU_SECONDS = 20


def clock_ticks(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime + stime


def children(pid):
    found = []
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open(f"/proc/{entry}/stat") as f:
                    if int(f.read().rsplit(")", 1)[1].split()[1]) == pid:
                        found.append(int(entry))
            except OSError:
                pass
    return found


def renderers(driver):
    """The browser's renderer processes (the page's, and any spare one)."""
    todo, found = [driver.service.process.pid], []
    while todo:
        pid = todo.pop()
        for child in children(pid):
            todo.append(child)
            with open(f"/proc/{child}/cmdline", "rb") as f:
                if b"--type=renderer" in f.read():
                    found.append(child)
    return found


def renderer_cpu_percent(driver, seconds=CPU_SECONDS, play=None):
    """Over the seconds, nobody playing, or play() called again and again."""
    pids = renderers(driver)
    before = {p: clock_ticks(p) for p in pids}
    start = time.monotonic()
    if play:
        while time.monotonic() - start < seconds:
            play()
    else:
        time.sleep(seconds)
    used = max(clock_ticks(p) - before[p] for p in pids)  # the busiest renderer is the page's
    return 100 * used / os.sysconf("SC_CLK_TCK") / (time.monotonic() - start)


def read_trace(driver):
    driver.execute_script("Module._vq_flush_files()")
    text = driver.execute_script("return Module.FS.readFile('/trace.txt', {encoding: 'utf8'})")
    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as f:
        f.write(text)
    try:
        return game_trace.read(f.name)
    finally:
        os.unlink(f.name)


def start_game(driver):
    time.sleep(1.5)
    ActionChains(driver).send_keys(Keys.SPACE).perform()


def tapping_player(driver):
    """A child on a tablet: each second a tap on a key on the screen, a digit
    or fire, as a game in keyboard mode is played."""
    keys = itertools.cycle(["d1", "d0", "fire", "d7", "fire", "right", "d5", "fire", "left"])

    def play():
        browser.tap_key(driver, next(keys))
        time.sleep(1)
    return play


def measure(page, runs, log):
    f = {
        "load": Figure("Load to the title presented (fresh browser, local server)", "ms", "< 1000 ms", digits=0,
                       limit=1000),
        "cpu_title": Figure("Renderer CPU on the title screen", "%", "< 0.5 %", digits=2, limit=0.5),
        "cpu_idle": Figure("Renderer CPU in a game, nobody playing", "%", "< 2 %", digits=2, limit=2),
        "cpu_muted": Figure("Renderer CPU in a game, nobody playing, muted (?mute=1)", "%", "", digits=2),
        "cpu_taps": Figure("Renderer CPU in a game played by taps on a tablet (a key a second)", "%", "",
                           digits=2),
        "pass": Figure("Play-loop pass over a minute (trace)", "ms", "6 ms ± 1 %", digits=4,
                       meets=within(1, 6.0)),
    }
    server = browser.Server(page)
    server.start()
    try:
        for run in range(runs):
            log(f"web run {run + 1} of {runs}")
            driver = browser.chromium()
            try:
                driver.get(server.url + "?trace=1")
                browser.wait_for(lambda: driver.execute_script("return !!window.vqFirstShowMillis"), 10)
                time.sleep(2)
                trace = read_trace(driver)
                f["load"].add(1000 * game_trace.startup_seconds(trace, trace.to_monotonic_seconds(0)))
                f["cpu_title"].add(renderer_cpu_percent(driver))
                start_game(driver)
                time.sleep(1.5)
                f["cpu_idle"].add(renderer_cpu_percent(driver))
            finally:
                driver.quit()
            driver = browser.chromium()
            try:
                driver.get(server.url + "?trace=1&mute=1")
                start_game(driver)
                time.sleep(1.5)
                f["cpu_muted"].add(renderer_cpu_percent(driver))
                time.sleep(61 - 1.5 - CPU_SECONDS)
                f["pass"].add(game_trace.mean_pass_micros(read_trace(driver)) / 1000)
            finally:
                driver.quit()
            driver = browser.chromium()
            try:
                browser.emulate_touch_screen(driver, 768, 1024)
                driver.get(server.url)
                time.sleep(1.5)
                browser.tap(driver, *browser.centre(driver, "#screen"))  # starts a game
                time.sleep(1.5)
                f["cpu_taps"].add(renderer_cpu_percent(driver, play=tapping_player(driver)))
            finally:
                driver.quit()
    finally:
        server.stop()
    return f


def page_size(page):
    total = sum(os.path.getsize(os.path.join(page, name)) for name in PAGE_FILES)
    zipped = sum(len(gzip.compress(open(os.path.join(page, name), "rb").read(), 9)) for name in PAGE_FILES)
    size = Figure("The page, all its files", "KB", "≤ 1000 KB", digits=0, limit=1000)
    size.add(total / 1000)
    packed = Figure("The page, gzipped", "KB", "≤ 400 KB", digits=0, limit=400)
    packed.add(zipped / 1000)
    return [size, packed]


def section(figures, runs):
    chromium = os.popen("chromium --version 2>/dev/null").read().split(" built on")[0].strip() or "Chromium"
    emcc = "emscripten " + (os.popen("emcc --version 2>/dev/null").readline().split(") ")[-1].split(" ")[0].strip())
    missed = [f"- {f.name}: {f.cells()[1]} (target {f.target})" for f in figures if f.verdict() == "missed"]
    return "\n".join([
        BEGIN,
        "## The web page",
        "",
        f"Figures of `bench/web.sh`, {runs} runs; {chromium} headless (`--headless=new`, no GPU),",
        f"the page served by `python3 -m http.server` on 127.0.0.1; {emcc}.",
        f"Measured {time.strftime('%Y-%m-%d %H:%M UTC', time.gmtime())}.",
        "",
        table(figures),
        "",
        "Targets missed: " + ("none." if not missed else ""),
        *missed,
        "",
        "In a game nobody plays the page sleeps through the passes that only",
        "count themselves (the others run together for 50 ms), puts about 3",
        "frames a second on the canvas, and",
        "sounds a tone at every descent; the session's journal is written into",
        "the page's memory as it goes. In this headless Chromium without a GPU",
        "each of those has its price on its own (measured apart, with empty pages",
        "and with the redraw left out): a running audio context costs",
        "the renderer about 1 % of a core even in silence (hence the muted row;",
        "the page lets the context rest after a second without a tone, which the",
        "title and score screens gain from), an empty page whose timer fires 55",
        "times a second about 1.8 %, and redrawing the changed cells of the",
        "scaled canvas about 0.6 %. The game's own code is under 0.3 % of the",
        "main thread (Chromium's profiler).",
        "",
        "- **Load**: from the navigation's start to the end of putting the first",
        "  frame with the title picture on the canvas, from the game's trace",
        "  (`?trace=1`), in a browser with nothing cached.",
        f"- **CPU**: user plus system time of the busiest renderer process over {CPU_SECONDS} s,",
        "  from 2 s after the title appeared, and from 1.5 s after the key that",
        "  started a game (the page has had a key, so its audio runs; muted, the",
        "  audio context rests).",
        "  Played by taps: Chromium's touch emulation at 768x1024, the game",
        "  started by a tap on the picture, then a tap a second on the keys on",
        "  the screen (digits, fire, left and right).",
        "- **Pass**: the mean time between the ends of passes over the runs of",
        "  passes without a pause, over the first minute of a game nobody plays.",
        "- **Size**: the files the service worker keeps, each gzipped at level 9.",
        END,
    ])


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--page", default="build-web/site")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--out", default="docs/PERFORMANCE.md")
    args = parser.parse_args()
    log = lambda text: print(text, file=sys.stderr, flush=True)  # noqa: E731

    figures = list(measure(args.page, args.runs, log).values()) + page_size(args.page)
    text = section(figures, args.runs)
    print(text)
    report = open(args.out).read() if os.path.exists(args.out) else "# Performance\n"
    if BEGIN in report:
        before, rest = report.split(BEGIN, 1)
        report = before + text + rest.split(END, 1)[1]
    else:
        report = report.rstrip("\n") + "\n\n" + text + "\n"
    with open(args.out, "w") as f:
        f.write(report)
    log(f"written to {args.out}")


if __name__ == "__main__":
    main()
