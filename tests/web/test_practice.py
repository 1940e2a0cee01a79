"""Practice kept by the page: sessions in the browser's own database for the
player chosen, the Practice view over them, export, import and delete.

VQ_PAGE names the built page, as for test_page.py."""

import html
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

sys.path.insert(0, os.path.dirname(__file__))
import browser  # noqa: E402
from test_page import DATA, GAME, PAGE, PageCase, page_built, title_screen  # noqa: E402

FIXTURES = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "practice", "practice"))
TWO_PLAYERS = os.path.join(FIXTURES, "two-players.practice")  # Ann's session twice, and Bo's
SHOT = re.compile(r"^\d+ (hit|miss) ", re.M)


def report_text(page):
    """The words of the report's page, its tags, styles and charts left out."""
    page = re.sub(r"<(style|svg)\b.*?</\1>", " ", page, flags=re.S)
    return " ".join(html.unescape(re.sub(r"<[^>]+>", " ", page)).split())


def games_row(hits, misses):
    """The report's row of a keyboard game with these hits and misses."""
    return re.compile(rf"keyboard {hits} {misses} 0 ")


def desktop_report(path):
    """The desktop game's report of a file the page made or reads."""
    return subprocess.run([GAME, "--report", path, "--data", DATA], capture_output=True, text=True, timeout=60)


class PracticeCase(PageCase):
    """The page with nothing kept; the cases are split over classes of their own, run side by side."""

    def setUp(self):
        # Each test starts with nothing kept and no player chosen.
        self.driver.get(self.server.url + "manifest.webmanifest")
        self.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            localStorage.clear();
            const request = indexedDB.deleteDatabase('velloquintarix');
            request.onsuccess = request.onerror = request.onblocked = () => done();""")

    def play_a_hit_and_a_miss(self):
        self.open_title()
        self.start_game()
        self.keys("1", "0", Keys.SPACE)  # the sum of the ship above the launcher, with this seed
        time.sleep(0.3)
        self.keys("3", Keys.SPACE)       # not the new sum
        browser.wait_for(lambda: any(" miss " in text for _, text in self.kept_texts()), what="the miss kept")

    def open_view(self):
        if not self.driver.find_element(By.ID, "practice").is_displayed():
            self.driver.find_element(By.ID, "practice-open").click()
        return browser.wait_for(lambda: self.js("""
            const sections = document.querySelectorAll('.practice-player');
            const none = document.querySelector('#practice-content p');
            if (!sections.length && !none) return null;
            // Each report is made as its frame comes into the view: each is brought there in turn.
            const waiting = Array.from(sections).find(s => !s.querySelector('iframe').srcdoc);
            if (waiting) {
              waiting.querySelector('iframe').scrollIntoView();
              return null;
            }
            return Array.from(sections).map(s => [s.dataset.player, s.querySelector('h3').textContent,
                                                  s.querySelector('iframe').srcdoc]);"""), what="the Practice view")

    def report_of(self, view, player):
        return next(report for name, _, report in view if name == player)

    def kept_texts(self):
        return self.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            const request = indexedDB.open('velloquintarix');
            request.onsuccess = () => {
              const get = request.result.transaction('sessions').objectStore('sessions').getAll();
              get.onsuccess = () => done(get.result.map(s => [s.player, s.text]));
            };""")

    def export_all(self):
        return self.download("practice-export-all", ".vqp")

    def import_files(self, *paths):
        self.driver.find_element(By.ID, "import-files").send_keys("\n".join(paths))
        return browser.wait_for(lambda: self.js("const n = document.getElementById('import-note');"
                                                "return n && n.textContent"), what="the import")

    def watch_errors(self):
        """From now on, what the page lets go uncaught is listed in window.vqUncaught."""
        self.js("""window.vqUncaught = [];
                   window.addEventListener('error', (e) => window.vqUncaught.push(String(e.message)));
                   window.addEventListener('unhandledrejection', (e) => window.vqUncaught.push(String(e.reason)));""")

    def refuse_storage(self, when="at once"):
        """Every put refused as by full storage: thrown at once, or as the browser's own refusal comes, by
        the abort of the transaction that holds it."""
        if when == "at once":
            self.js("""IDBObjectStore.prototype.put = function () {
                         throw new DOMException('the quota is reached', 'QuotaExceededError'); };""")
        else:
            self.js("""const put = IDBObjectStore.prototype.put;
                       IDBObjectStore.prototype.put = function (...record) {
                         this.transaction.vqRefused = true;
                         return put.apply(this, record);
                       };
                       const commit = IDBTransaction.prototype.commit;
                       IDBTransaction.prototype.commit = function () {
                         if (!this.vqRefused) return commit.call(this);
                         Object.defineProperty(this, 'error', {value: new DOMException('the quota is reached',
                                                                                       'QuotaExceededError')});
                         this.abort();
                       };""")

    def wait_for_screen_ready(self):
        browser.wait_for(lambda: self.js("return !!(Module.vq && Module.vq.testScreen)"), what="the first picture")
        self.wait_for_screen(title_screen(), "the title screen")


class PracticeKept(PracticeCase):
    def test_a_session_played_by_keys_is_in_the_practice_view_after_a_reload(self):
        self.play_a_hit_and_a_miss()
        self.driver.refresh()
        self.wait_for_screen_ready()
        view = self.open_view()
        self.assertEqual([player for player, _, _ in view], ["Player 1"])
        report = report_text(self.report_of(view, "Player 1"))
        self.assertIn("1 session of 1 player", report)
        self.assertRegex(report, games_row(1, 1))
        self.assertIn("5 + 4 (needs practice)", report, "the sum answered wrong")

    def test_a_reload_as_the_last_shot_is_played_keeps_every_shot(self):
        self.open_title()
        self.start_game()
        # The reload comes with the seventh shot's line, while the save of
        # the six before it is still under way.
        self.js("""
            const handOn = Module.vq.onPractice;
            let text = '';
            const shots = () => (text.match(/^\\d+ (hit|miss) /gm) || []).length;
            Module.vq.onPractice = function (chunk) {
              const before = shots();
              text += chunk;
              if (before < 7 && shots() >= 7) {
                window.vqKeepPractice();
                handOn(chunk);
                location.reload();
                return;
              }
              handOn(chunk);
            };""")
        for _ in range(7):
            self.keys("3", Keys.SPACE)
            time.sleep(0.4)
        self.wait_for_screen_ready()
        [(_, text)] = self.kept_texts()
        self.assertEqual(7, len(SHOT.findall(text)), text)

    def test_a_player_added_is_remembered_and_keeps_the_sessions_played_for_them(self):
        self.open_title()
        self.driver.find_element(By.CSS_SELECTOR, "#player option[value='']").click()
        name = browser.wait_for(lambda: self.driver.find_elements(By.ID, "new-player"), what="the name field")[0]
        name.send_keys("Zoë Ann", Keys.ENTER)
        browser.wait_for(lambda: self.js("return document.getElementById('player').value") == "Zoë Ann",
                         what="the page started again for the new player")
        self.wait_for_screen_ready()
        self.start_game()
        self.keys("1", "0", Keys.SPACE)
        browser.wait_for(lambda: any(" hit " in text for _, text in self.kept_texts()), what="the hit kept")
        self.driver.refresh()
        self.wait_for_screen_ready()
        self.assertEqual(self.js("return document.getElementById('player').value"), "Zoë Ann")
        view = self.open_view()
        self.assertRegex(report_text(self.report_of(view, "Zoë Ann")), games_row(1, 0))


class PracticeWhilePlaying(PracticeCase):
    def test_the_game_stands_still_while_the_view_is_open_and_keys_stay_the_views(self):
        self.open_title()
        self.start_game()
        self.open_view()
        before = self.game_micros()
        self.keys("1", "0", Keys.SPACE)
        time.sleep(1.2)
        self.assertEqual(self.game_micros(), before)
        self.assertIn("Paused while the practice view is open", self.driver.find_element(By.ID, "status").text)
        self.driver.find_element(By.ID, "practice-close").click()
        browser.wait_for(lambda: self.game_micros() > before, what="the game going on")
        time.sleep(1.2)
        [(player, text)] = self.kept_texts()
        self.assertNotIn(" hit ", text, "the keys typed into the view never reached the game")

    def test_start_again_keeps_the_session_and_the_end_says_so(self):
        self.open_title()
        self.start_game()
        self.keys("1", "0", Keys.SPACE)
        self.ctrl("c")
        browser.wait_for(lambda: "kept for Player 1" in self.driver.find_element(By.ID, "ended-text").text,
                         what="the end notice")
        self.driver.find_element(By.ID, "again").click()
        self.wait_for_screen_ready()
        view = self.open_view()
        self.assertRegex(report_text(self.report_of(view, "Player 1")), games_row(1, 0))

    def test_a_refused_quota_gives_a_notice_and_the_game_goes_on(self):
        self.open_title()
        self.refuse_storage()
        self.keys(Keys.SPACE)
        time.sleep(1.5)
        notice = browser.wait_for(lambda: self.driver.find_element(By.ID, "practice-notice").text, what="a notice")
        self.assertIn("storage is full", notice)
        before = self.game_micros()
        time.sleep(0.5)
        self.assertGreater(self.game_micros(), before)


class PracticeFiles(PracticeCase):
    def test_export_in_one_profile_and_import_in_another_gives_the_same_view_and_twice_counts_once(self):
        self.play_a_hit_and_a_miss()
        self.driver.refresh()
        self.wait_for_screen_ready()
        view = self.open_view()
        name, exported = self.export_all()
        self.assertTrue(exported.startswith(b"velloquintarix practice 2\n"))
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, name)
            with open(path, "wb") as f:
                f.write(exported)
            desktop = desktop_report(path)
            self.assertEqual(desktop.returncode, 0, desktop.stderr)
            self.assertIn("Practice report: 1 session of 1 player from 1 file", desktop.stdout)
            self.assertRegex(" ".join(desktop.stdout.split()), games_row(1, 1))
            other = browser.chromium()
            try:
                other.get(f"{self.server.url}?test=1&seed=1")
                browser.wait_for(lambda: other.execute_script("return !!(Module.vq && Module.vq.testScreen)"))
                other.find_element(By.ID, "practice-open").click()
                other.find_element(By.ID, "import-files").send_keys(path)
                browser.wait_for(lambda: other.execute_script(
                    "const n = document.getElementById('import-note'); return n && n.textContent"))
                imported = browser.wait_for(lambda: other.execute_script("""
                    const view = Array.from(document.querySelectorAll('.practice-player')).map(s => [s.dataset.player,
                        s.querySelector('h3').textContent, s.querySelector('iframe').srcdoc]);
                    return view.every(([, , report]) => report) && view;"""))
                self.assertEqual(imported, view)
            finally:
                other.quit()
            # Here, where it was played: the same session again is kept once.
            note = self.import_files(path, path)
            self.assertIn("0 sessions imported, 2 already kept", note)
            self.assertEqual(self.open_view(), view)


    def test_the_view_opened_again_shows_anew_only_the_players_whose_sessions_changed(self):
        with open(TWO_PLAYERS) as f:
            lines = f.readlines()
        self.open_title()
        self.driver.find_element(By.ID, "practice-open").click()
        browser.wait_for(lambda: "No practice is kept" in self.driver.find_element(By.ID, "practice").text,
                         what="the view with nothing kept")
        with tempfile.TemporaryDirectory() as folder:
            bo_and_ann_short = os.path.join(folder, "bo-and-ann-short.practice")
            with open(bo_and_ann_short, "w") as f:
                f.writelines(lines[25:])  # Bo's session, and Ann's shorter save
            self.assertIn("2 sessions imported", self.import_files(bo_and_ann_short))
        self.open_view()
        # A frame put up anew loses what the page gave it.
        mark = "document.querySelectorAll('iframe.practice-report').forEach((f) => { f.vqShown = true; })"
        shown = ("return Array.from(document.querySelectorAll('.practice-player'))"
                 ".map((s) => [s.dataset.player, !!s.querySelector('iframe').vqShown])")
        self.js(mark)
        self.driver.find_element(By.ID, "practice-close").click()
        self.open_view()
        self.assertEqual([["Ann", True], ["Bo", True]], self.js(shown))
        self.assertIn("1 session imported, 2 already kept", self.import_files(TWO_PLAYERS))
        self.open_view()
        self.assertEqual([["Ann", False], ["Bo", True]], self.js(shown), "Ann's longer save is shown")

    def test_an_import_refused_by_full_storage_says_so(self):
        self.open_title()
        self.driver.find_element(By.ID, "practice-open").click()
        browser.wait_for(lambda: "No practice is kept" in self.driver.find_element(By.ID, "practice").text,
                         what="the view with nothing kept")
        self.watch_errors()
        for when in ("at once", "by the transaction's abort"):
            with self.subTest(when):
                self.refuse_storage(when)
                note = self.import_files(TWO_PLAYERS)
                self.assertEqual("No session imported: this browser refused to keep them (its storage is full).", note)
                self.assertEqual([], self.js("return window.vqUncaught"))
                self.assertEqual([], self.kept_texts())
                self.driver.refresh()
                self.wait_for_screen_ready()
                self.driver.find_element(By.ID, "practice-open").click()
                self.watch_errors()

    def test_a_later_versions_session_amid_others_is_left_out_alone_and_named(self):
        def session(version, session_id, day):
            return (f"velloquintarix practice {version}\nprogram 1.0.0\nplayer Ann\nsession {session_id}\n"
                    f"start 2026-12-{day} 09:30:00.000\n0 game 7 9 2 keys\n0 wave 1\n0 ship 1 3 4\n0 at 1\n"
                    f"500 key 7 7\n600 hit 1 7\n1000 end t\n1000 bye\n")
        log = (session(2, "20261221-00000000000000e1", 21) + session(3, "20261222-00000000000000e2", 22) +
               session(2, "20261223-00000000000000e3", 23))
        named = "session 20261222-00000000000000e2 of Ann: written in version 3 of the practice log"
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "later.vqp")
            with open(path, "w") as f:
                f.write(log)
            desktop = desktop_report(path)
            self.assertEqual(desktop.returncode, 0, desktop.stderr)
            self.assertIn("2 sessions of 1 player from 1 file (1 session of a later version left out)", desktop.stdout)
            self.assertIn("later.vqp:14: " + named, desktop.stdout)
            self.assertIn(named, desktop.stderr)
            self.open_title()
            self.driver.find_element(By.ID, "practice-open").click()
            browser.wait_for(lambda: self.js("return !!document.getElementById('import-files')"), what="the view")
            note = self.import_files(path)
            self.assertIn("3 sessions imported", note)
            self.assertIn("kept but left out of the report: " + named, note)
        report = report_text(self.report_of(self.open_view(), "Ann"))
        self.assertIn("2 sessions of 1 player (1 session of a later version left out)", report)
        self.assertIn("Left out: " + named, report)


class PracticeDelete(PracticeCase):
    def test_delete_per_player_and_all(self):
        self.play_a_hit_and_a_miss()
        self.driver.refresh()
        self.wait_for_screen_ready()
        self.open_view()
        self.assertIn("2 sessions imported, 1 already kept", self.import_files(TWO_PLAYERS))
        self.js("window.confirm = () => true;")
        # Clicked by the page's own script: the player's button lies below two reports of 70 % of the
        # window's height each, where a click of the driver's pointer has been seen to miss on a loaded machine.
        self.js("document.querySelector(\".practice-player[data-player='Player 1'] .delete\").click()")
        browser.wait_for(lambda: [player for player, _, _ in self.open_view()] == ["Ann", "Bo"],
                         what="the view without the player")
        self.assertEqual(["Ann", "Bo"], sorted(player for player, _ in self.kept_texts()))
        self.driver.find_element(By.ID, "practice-delete-all").click()
        browser.wait_for(lambda: "No practice is kept" in self.driver.find_element(By.ID, "practice").text,
                         what="the view with nothing kept")
        self.assertEqual(self.kept_texts(), [])
        self.assertEqual([], self.driver.find_elements(By.ID, "import-note"), "the note of the import before stays")

    def test_delete_in_one_tab_is_not_undone_by_another_tab_playing(self):
        self.play_a_hit_and_a_miss()
        playing = self.driver.current_window_handle
        self.driver.switch_to.new_window("tab")
        try:
            self.open_title()
            self.open_view()
            self.js("window.confirm = () => true;")
            self.driver.find_element(By.ID, "practice-delete-all").click()
            browser.wait_for(lambda: "No practice is kept" in self.driver.find_element(By.ID, "practice").text,
                             what="the view with nothing kept")
        finally:
            self.driver.close()
        self.driver.switch_to.window(playing)
        # The tab that played goes on playing, and saves as it goes and when asked.
        self.keys("3", Keys.SPACE)
        time.sleep(1.5)
        self.driver.execute_async_script("window.vqKeepPractice().then(arguments[arguments.length - 1])")
        self.assertEqual(self.kept_texts(), [])


class PracticeUpdate(PracticeCase):
    """A new build served at the same address by a plain static server,
    whose files are a month old, as a copy that keeps its files' dates gives them."""

    def serve_a_month_old(self, folder):
        month_ago = time.time() - 30 * 86400
        for name in os.listdir(folder):
            os.utime(os.path.join(folder, name), (month_ago, month_ago))

    def next_build(self, folder):
        """The build after the one in the folder: another build id (in every
        file and name that holds it), and page.js telling that it is the next."""
        with open(os.path.join(folder, "sw.js")) as f:
            build = re.search(r"const build = '([0-9a-f]+)'", f.read()).group(1)
        following = format(int(build, 16) ^ 0xFFFFFF, "012x")
        for name in sorted(os.listdir(folder)):
            path = os.path.join(folder, name)
            if name.endswith((".html", ".js")):
                with open(path) as f:
                    text = f.read().replace(build, following)
                if name == "page.js":
                    text += "window.vqNextBuild = true;\n"
                with open(path, "w") as f:
                    f.write(text)
            if build in name:
                os.rename(path, os.path.join(folder, name.replace(build, following)))
        return following

    def test_a_new_build_arrives_by_the_second_visit_and_every_kept_session_stays(self):
        with tempfile.TemporaryDirectory() as folder:
            served = os.path.join(folder, "site")
            shutil.copytree(PAGE, served)
            self.serve_a_month_old(served)
            server = browser.Server(served)
            server.start()
            try:
                self.driver.get(f"{server.url}?test=1&seed=1")
                self.wait_for_screen_ready()
                browser.wait_for(lambda: self.js("return !!navigator.serviceWorker.controller"),
                                 what="the service worker")
                self.start_game()
                self.keys("1", "0", Keys.SPACE)
                browser.wait_for(lambda: any(" hit " in text for _, text in self.kept_texts()), what="the hit kept")
                self.driver.refresh()
                self.wait_for_screen_ready()
                self.open_view()
                self.import_files(TWO_PLAYERS)
                kept = sorted(self.kept_texts())
                self.assertEqual(["Ann", "Bo", "Player 1"], [player for player, _ in kept])

                # The one cache of the page's versions before builds had caches of their own.
                self.driver.execute_async_script("caches.open('velloquintarix').then(() => arguments[0]())")
                following = self.next_build(served)
                self.serve_a_month_old(served)
                for visit in range(2):
                    self.driver.refresh()
                    self.wait_for_screen_ready()
                    if self.js("return !!window.vqNextBuild"):
                        break
                    # What the browser does after the visit: a look for a new worker, and its installation.
                    self.driver.execute_async_script("""
                        const done = arguments[arguments.length - 1];
                        navigator.serviceWorker.getRegistration().then((r) => r.update().then(() => r))
                          .then(function settled(r) {
                            if (r.installing || r.waiting) setTimeout(() => settled(r), 50); else done();
                          }, () => done());""")
                self.assertTrue(self.js("return !!window.vqNextBuild"), "the new build never came")
                loaded = self.js("return performance.getEntriesByType('resource').map((e) => e.name)"
                                 ".filter((n) => /velloquintarix-/.test(n))")
                self.assertEqual(3, len(loaded), loaded)
                self.assertTrue(all(following in name for name in loaded), loaded)
                caches = self.driver.execute_async_script(
                    "caches.keys().then(arguments[arguments.length - 1])")
                self.assertEqual(1, len(caches), caches)
                self.assertEqual(kept, sorted(self.kept_texts()))
                self.assertEqual(["Ann", "Bo", "Player 1"], [player for player, _, _ in self.open_view()])
            finally:
                server.stop()


if __name__ == "__main__":
    if not page_built():
        print(f"No page in {PAGE}: tools/build-web.sh builds it", file=sys.stderr)
        sys.exit(77)
    unittest.main()
