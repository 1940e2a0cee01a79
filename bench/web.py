"""Measures the web page (build-web/site/) in headless Chromium and writes its
section of docs/PERFORMANCE.md: the load to the title, the page's size, the
CPU use of every browser process, the play loop's pass from the game's
trace, and Lighthouse's scores (--lighthouse names its program)."""

import argparse
import gzip
import itertools
import json
import os
import re
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "web"))
import browser  # noqa: E402
import trace as game_trace  # noqa: E402
from figures import Figure, table, within, write_section  # noqa: E402
from selenium.webdriver.common.action_chains import ActionChains  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402

BEGIN, END = "<!-- bench/web.sh -->", "<!-- end of bench/web.sh -->"
CPU_SECONDS = 20
# What a missed target comes from.
TITLE_FLOOR = ("the floor is the page that does nothing, the row above: this headless Chromium's own timers "
               "in its browser and renderer processes; the title adds its 4 looks a second for a key")
GAME_FLOOR = ("the running audio context costs the difference to the muted row (the renderer's audio thread and "
              "the audio service, 100 callbacks a second). Letting it rest between the descent's tones costs more "
              "(measured apart: the browser process then starts and stops its output at every tone, about 0.9 % "
              "more); a longer buffer costs less (about a third less in all with 50 ms) but each tone would be "
              "heard about 40 ms later than now (84 ms after its start in place of 42 ms)")
TTI_FLOOR = ("python's http.server sends the files as they are: 1.2 MB at Lighthouse's simulated 1.6 Mbit/s "
             "take 6 s alone; a server that compresses sends about a third of it")


def page_files(page):
    """Every file the page loads: what its service worker keeps, and the worker."""
    with open(os.path.join(page, "sw.js")) as f:
        listed = re.search(r"pageFiles\s*=\s*\[(.*?)\]", f.read(), re.S).group(1)
    return sorted(set(re.findall(r"'([^']+)'", listed)) - {"./"}) + ["sw.js"]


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


def browser_processes(driver):
    """The browser's processes, by pid: the browser itself, its GPU process,
    its renderers (the page's, and any spare one) and its utility processes
    (the audio service, the network), each with its --type (or 'browser')."""
    todo, found = [driver.service.process.pid], {}
    while todo:
        pid = todo.pop()
        for child in children(pid):
            todo.append(child)
            try:
                with open(f"/proc/{child}/cmdline", "rb") as f:
                    kind = re.search(rb"--type=([a-z-]+)", f.read())
            except OSError:
                continue
            found[child] = kind.group(1).decode() if kind else "browser"
    return found


def ticks_of(pids):
    ticks = {}
    for pid in pids:
        try:
            ticks[pid] = clock_ticks(pid)
        except OSError:
            pass  # ended meanwhile
    return ticks


def cpu_percent(driver, seconds=CPU_SECONDS, play=None):
    """Over the seconds, nobody playing, or play() called again and again: the
    CPU of all the browser's processes together (a process started meanwhile
    counts from nothing), and of the busiest renderer, which is the page's."""
    before = ticks_of(browser_processes(driver))
    start = time.monotonic()
    if play:
        while time.monotonic() - start < seconds:
            play()
    else:
        time.sleep(seconds)
    kinds = browser_processes(driver)
    after = ticks_of(kinds)
    elapsed = time.monotonic() - start
    used = {pid: after[pid] - before.get(pid, 0) for pid in after}
    percent = lambda ticks: 100 * ticks / os.sysconf("SC_CLK_TCK") / elapsed  # noqa: E731
    renderer = max((t for pid, t in used.items() if kinds.get(pid) == "renderer"), default=0)
    return percent(sum(used.values())), percent(renderer)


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
        "cpu_empty": Figure("CPU of all browser processes on a page that does nothing (the manifest's text)", "%",
                            "", digits=2),
        "cpu_title": Figure("CPU of all browser processes on the title screen", "%", "≤ 0.4 %", digits=2,
                            limit=0.4, why=TITLE_FLOOR),
        "cpu_idle": Figure("CPU of all browser processes in a game, nobody playing", "%", "≤ 2 %", digits=2,
                           limit=2, why=GAME_FLOOR),
        "cpu_muted": Figure("CPU of all browser processes in a game, nobody playing, muted (?mute=1)", "%", "",
                            digits=2),
        "cpu_taps": Figure("CPU of all browser processes in a game played by taps on a tablet (a key a second)",
                           "%", "", digits=2),
        "renderer_title": Figure("Of which the page's renderer, on the title screen", "%", "", digits=2),
        "renderer_idle": Figure("Of which the page's renderer, in a game nobody plays", "%", "", digits=2),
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
                driver.get(server.url + "manifest.webmanifest")
                time.sleep(2)
                f["cpu_empty"].add(cpu_percent(driver)[0])
            finally:
                driver.quit()
            driver = browser.chromium()
            try:
                driver.get(server.url + "?trace=1")
                browser.wait_for(lambda: driver.execute_script("return !!window.vqFirstShowMillis"), 10)
                time.sleep(2)
                trace = read_trace(driver)
                f["load"].add(1000 * game_trace.startup_seconds(trace, trace.to_monotonic_seconds(0)))
                every, renderer = cpu_percent(driver)
                f["cpu_title"].add(every)
                f["renderer_title"].add(renderer)
                start_game(driver)
                time.sleep(1.5)
                every, renderer = cpu_percent(driver)
                f["cpu_idle"].add(every)
                f["renderer_idle"].add(renderer)
            finally:
                driver.quit()
            driver = browser.chromium()
            try:
                driver.get(server.url + "?trace=1&mute=1")
                start_game(driver)
                time.sleep(1.5)
                f["cpu_muted"].add(cpu_percent(driver)[0])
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
                f["cpu_taps"].add(cpu_percent(driver, play=tapping_player(driver))[0])
            finally:
                driver.quit()
    finally:
        server.stop()
    return f


def page_size(page):
    """What a game loads (every file the page loads but the practice module,
    which only the Practice view loads), and what the view adds."""
    files = page_files(page)
    view = [name for name in files if name.startswith("velloquintarix-practice-")]
    game = [name for name in files if name not in view]
    raw = lambda names: sum(os.path.getsize(os.path.join(page, name)) for name in names) / 1000  # noqa: E731
    zipped = lambda names: sum(len(gzip.compress(open(os.path.join(page, name), "rb").read(), 9))  # noqa: E731
                               for name in names) / 1000
    figures = [Figure("The page, what a game loads", "KB", "≤ 1000 KB", digits=0, limit=1000),
               Figure("The page, what a game loads, gzipped", "KB", "≤ 350 KB", digits=0, limit=350),
               Figure("The Practice view adds", "KB", "", digits=0),
               Figure("The Practice view adds, gzipped", "KB", "", digits=0)]
    for figure, value in zip(figures, (raw(game), zipped(game), raw(view), zipped(view))):
        figure.add(value)
    return figures


LIGHTHOUSE_CATEGORIES = ["performance", "accessibility", "best-practices", "seo"]


def lighthouse_report(program, url, preset):
    """One run of Lighthouse on the page, with a fresh profile of this
    Chromium: its report, as JSON."""
    flags = "--headless=new --disable-gpu" + (" --no-sandbox" if os.geteuid() == 0 else "")
    command = [program, url, "--output=json", "--output-path=stdout", "--quiet", f"--chrome-flags={flags}",
               "--only-categories=" + ",".join(LIGHTHOUSE_CATEGORIES)]
    if preset == "desktop":
        command.append("--preset=desktop")
    environment = dict(os.environ, CHROME_PATH=os.environ.get("VQ_CHROMIUM", "/usr/bin/chromium"))
    run = subprocess.run(command, capture_output=True, text=True, env=environment, timeout=300)
    if run.returncode != 0:
        raise RuntimeError(f"lighthouse failed: {run.stderr[-2000:]}")
    return json.loads(run.stdout)


def lighthouse(program, page, runs, log):
    """Lighthouse's scores and metrics, with its desktop and mobile presets."""
    f = {}
    for preset, goal in (("desktop", 98), ("mobile", 95)):
        f[f"perf_{preset}"] = Figure(f"Lighthouse performance, {preset}", "", f"≥ {goal}", digits=0,
                                     meets=lambda v, goal=goal: v >= goal)
        f[f"cls_{preset}"] = Figure(f"Cumulative layout shift, {preset}", "", "≤ 0.02", digits=3, limit=0.02)
        f[f"tti_{preset}"] = Figure(f"Time to interactive, {preset} (simulated)", "s",
                                    "≤ 4 s" if preset == "mobile" else "", digits=2,
                                    limit=4 if preset == "mobile" else None, why=TTI_FLOOR)
        f[f"tbt_{preset}"] = Figure(f"Total blocking time, {preset} (simulated)", "ms", "", digits=0)
        for category in LIGHTHOUSE_CATEGORIES[1:]:
            f[f"{category}_{preset}"] = Figure(f"Lighthouse {category.replace('-', ' ')}, {preset}", "", "",
                                               digits=0)
    server = browser.Server(page)
    server.start()
    try:
        for run in range(runs):
            for preset in ("desktop", "mobile"):
                log(f"lighthouse run {run + 1} of {runs}, {preset}")
                report = lighthouse_report(program, server.url, preset)
                audits = report["audits"]
                f[f"perf_{preset}"].add(100 * report["categories"]["performance"]["score"])
                f[f"cls_{preset}"].add(audits["cumulative-layout-shift"]["numericValue"])
                f[f"tti_{preset}"].add(audits["interactive"]["numericValue"] / 1000)
                f[f"tbt_{preset}"].add(audits["total-blocking-time"]["numericValue"])
                for category in LIGHTHOUSE_CATEGORIES[1:]:
                    f[f"{category}_{preset}"].add(100 * report["categories"][category]["score"])
    finally:
        server.stop()
    return list(f.values())


def section(figures, runs):
    chromium = os.popen("chromium --version 2>/dev/null").read().split(" built on")[0].strip() or "Chromium"
    emcc = "emscripten " + (os.popen("emcc --version 2>/dev/null").readline().split(") ")[-1].split(" ")[0].strip())
    missed = [f"- {f.name}: {f.cells()[1]} (target {f.target})" + (f"; {f.why}." if f.why else ".")
              for f in figures if f.verdict() == "missed"]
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
        "frames a second on the canvas, and sounds a tone at every descent; the",
        "session's journal is written into the page's memory as it goes. The",
        "audio context rests where no tone can come: a second after the last",
        "tone on the title, the score screen and the options menu, at once in a",
        "pause, the Practice view and a hidden tab; the next key or tap wakes it",
        "before its tone. The page listens for game controllers only in",
        "joystick mode: a browser polls them for a page that listens, on every",
        "screen (0.6–0.7 % of a core in the browser process).",
        "",
        "- **Load**: from the navigation's start to the end of putting the first",
        "  frame with the title picture on the canvas, from the game's trace",
        "  (`?trace=1`), in a browser with nothing cached.",
        f"- **CPU**: user plus system time over {CPU_SECONDS} s of every process of the",
        "  browser (the browser itself, the GPU process, the renderers, the",
        "  utility processes such as the audio service), from 2 s after the",
        "  title appeared, and from 1.5 s after the key that started a game (the",
        "  page has had a key, so its audio runs; muted, the audio context",
        "  rests); the page's renderer alone beside it. Played by taps:",
        "  Chromium's touch emulation at 768x1024, the game started by a tap on",
        "  the picture, then a tap a second on the keys on the screen (digits,",
        "  fire, left and right).",
        "- **Pass**: the mean time between the ends of passes over the runs of",
        "  passes without a pause, over the first minute of a game nobody plays.",
        "- **Size**: every file the page loads (what the service worker keeps,",
        "  and the worker), each gzipped at level 9: what a game loads, and the",
        "  practice module that the Practice view loads when it opens.",
        "- **Lighthouse**: npm's `lighthouse` 12.2.3 (pinned in `bench/web.sh`)",
        "  on the served page with this Chromium and a fresh profile each run,",
        "  its desktop preset and its default (mobile: a mid-range phone on a",
        "  slow 4G line, simulated); the scores and the metrics of the median.",
        END,
    ])


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--page", default="build-web/site")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--out", default="docs/PERFORMANCE.md")
    parser.add_argument("--lighthouse", help="the lighthouse program (bench/web.sh installs it)")
    parser.add_argument("--only-lighthouse", action="store_true", help="print Lighthouse's figures alone")
    args = parser.parse_args()
    log = lambda text: print(text, file=sys.stderr, flush=True)  # noqa: E731

    measured_lighthouse = lighthouse(args.lighthouse, args.page, args.runs, log) if args.lighthouse else []
    if args.only_lighthouse:
        print(table(measured_lighthouse))
        return
    figures = list(measure(args.page, args.runs, log).values()) + page_size(args.page) + measured_lighthouse
    text = section(figures, args.runs)
    print(text)
    write_section(args.out, BEGIN, END, text)
    log(f"written to {args.out}")


if __name__ == "__main__":
    main()
