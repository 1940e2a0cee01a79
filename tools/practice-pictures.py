"""The README's pictures of the report for adults, from a generated class of
25 children (bench/practice.py --demo): the class's printed page and a
child's, as Chromium prints the report's page to PDF on A4, and the page's
Practice view on a tablet and on a phone with the class imported.

  python3 tools/practice-pictures.py [--build build] [--page build-web/site]

Needs Chromium, chromium-driver, python3-selenium and poppler-utils; writes
docs/practice-class.png, docs/practice-child.png, docs/practice-tablet.png
and docs/practice-phone.png."""

import argparse
import base64
import pathlib
import subprocess
import sys
import tempfile

root = pathlib.Path(__file__).resolve().parents[1]
sys.path.insert(0, str(root / "tests" / "web"))
import browser  # noqa: E402

parser = argparse.ArgumentParser()
parser.add_argument("--build", default=str(root / "build"))
parser.add_argument("--page", default=str(root / "build-web" / "site"))
args = parser.parse_args()
game = pathlib.Path(args.build) / "velloquintarix"
docs = root / "docs"
A4 = {"paperWidth": 8.27, "paperHeight": 11.69, "printBackground": True}

with tempfile.TemporaryDirectory() as work:
    work = pathlib.Path(work)
    subprocess.run([sys.executable, str(root / "bench" / "practice.py"), "--demo", str(work / "class"),
                    "--children", "25"], check=True)
    files = sorted(str(f) for f in (work / "class").iterdir())
    subprocess.run([str(game), "--data", str(pathlib.Path(args.build) / "data"), "--report", *files, "--until",
                    "2026-01-31", "--report-html", str(work / "class.html")], check=True, stdout=subprocess.DEVNULL)
    with browser.page_in_folder(work, "class.html", 1200, 1000) as driver:
        (work / "class.pdf").write_bytes(base64.b64decode(driver.execute_cdp_cmd("Page.printToPDF", A4)["data"]))
    for page, name in ((1, "practice-class"), (2, "practice-child")):
        subprocess.run(["pdftoppm", "-png", "-r", "80", "-singlefile", "-f", str(page), "-l", str(page),
                        str(work / "class.pdf"), str(docs / name)], check=True)

    # The page's view, the class imported into a fresh profile, on a day just after the month.
    exported = work / "class.vqp"
    exported.write_bytes(b"".join(pathlib.Path(f).read_bytes() for f in files))
    for name, (width, height) in (("practice-tablet", (1024, 768)), ("practice-phone", (390, 844))):
        server = browser.Server(args.page)
        server.start()
        driver = browser.chromium(width, height)
        try:
            browser.emulate_touch_screen(driver, width, height)
            driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": """
                const RealDate = Date;
                Date = class extends RealDate {
                  constructor(...a) { super(...(a.length ? a : [2026, 0, 31, 12])); }
                  static now() { return new RealDate(2026, 0, 31, 12).getTime(); }
                };"""})
            driver.get(server.url + "?seed=1")
            browser.wait_for(lambda: driver.execute_script("return !!(Module.vq && Module.vq.practiceExportName)"),
                             30, "the game")
            driver.find_element("id", "practice-open").click()
            driver.find_element("id", "import-files").send_keys(str(exported))
            browser.wait_for(lambda: driver.execute_script(
                "const n = document.getElementById('import-note'); return n && n.textContent"), 30, "the import")
            browser.wait_for(lambda: driver.execute_script("""return document.querySelectorAll(
                'iframe.practice-report').length > 1"""), 30, "the reports")
            # The tablet as a teacher has it, the class first; the phone as a
            # parent has it, a child's report at the top: their state first.
            shown = ".practice-player iframe" if name == "practice-phone" else ".practice-class iframe"
            driver.execute_script(f"document.querySelector('{shown}').scrollIntoView()")
            browser.wait_for(lambda: driver.execute_script(f"""const f = document.querySelector('{shown}');
                return f.srcdoc && f.contentDocument.querySelector('h1') &&
                       Math.abs(f.getBoundingClientRect().height - f.contentDocument.documentElement.scrollHeight) <= 1"""),
                             30, "the report")
            driver.execute_script(f"document.querySelector('{shown}').parentElement.scrollIntoView()")
            driver.save_screenshot(str(docs / f"{name}.png"))
        finally:
            driver.quit()
            server.stop()
print("wrote docs/practice-class.png, practice-child.png, practice-tablet.png, practice-phone.png")
