"""The game's web page in headless Chromium, compared with the headless host.

VQ_PAGE names the built page (build-web/site/), VQ_GAME the desktop build's game
binary and VQ_DATA its data folder, for the reference runs."""

import base64
import functools
import os
import re
import subprocess
import sys
import tempfile
import time
import unittest
import zlib

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

sys.path.insert(0, os.path.dirname(__file__))
import browser  # noqa: E402

PAGE = os.environ.get("VQ_PAGE", "build-web/site")
GAME = os.environ.get("VQ_GAME", "build/velloquintarix")
DATA = os.environ.get("VQ_DATA", "build/data")
WIDTH, HEIGHT = 320, 200
SEED = 1


def page_built():
    """Whether PAGE holds a built page (its .wasm is named for its build)."""
    return os.path.isdir(PAGE) and any(name.endswith(".wasm") for name in os.listdir(PAGE))


def png_rgb(path):
    """The RGB bytes of an 8-bit RGB PNG, as the game's snapshots write them."""
    with open(path, "rb") as f:
        data = f.read()
    pos, idat = 8, b""
    while pos < len(data):
        length = int.from_bytes(data[pos:pos + 4], "big")
        kind = data[pos + 4:pos + 8]
        if kind == b"IDAT":
            idat += data[pos + 8:pos + 8 + length]
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = WIDTH * 3
    rows, previous = [], bytearray(stride)
    for y in range(HEIGHT):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - 3] if i >= 3 else 0
            up = previous[i]
            corner = previous[i - 3] if i >= 3 else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(bytes(line))
        previous = line
    return b"".join(rows)


def headless_screens(script, seed=SEED):
    """The screens of a headless run: each `snapshot` of the script (written
    without its file name) as RGB bytes, in order, and the `dump` lines."""
    with tempfile.TemporaryDirectory() as folder:
        lines, count = [], 0
        for line in script.strip().splitlines():
            if line.strip() == "snapshot":
                line = f"snapshot {folder}/{count}.png"
                count += 1
            lines.append(line)
        run = subprocess.run([GAME, "--headless", "--data", DATA, "--seed", str(seed), "--script", "-"],
                             input="\n".join(lines) + "\n", capture_output=True, text=True, timeout=60)
        if run.returncode != 0:
            raise AssertionError(f"the headless run failed: {run.stderr}")
        return [png_rgb(f"{folder}/{i}.png") for i in range(count)], run.stdout.splitlines()


def game_on_file(option, name, content):
    """The desktop game run on a file the page made (a journal, an export), with this build's data."""
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, name)
        with open(path, "wb" if isinstance(content, bytes) else "w") as f:
            f.write(content)
        return subprocess.run([GAME, option, path, "--data", DATA], capture_output=True, text=True, timeout=60)


@functools.lru_cache(maxsize=None)
def title_screen():
    return headless_screens("wait 1\nsnapshot")[0][0]


@functools.lru_cache(maxsize=None)
def first_field():
    return headless_screens("wait 1\nkey space\nwait 0.1\nsnapshot")[0][0]


def ground(rgb):
    """The rows below the launcher, with the counters: they stay as they are while the ships descend."""
    return region(rgb, 0, 150, WIDTH - 1, HEIGHT - 1)


def dump_field(line, name):
    return next(pair.split("=", 1)[1] for pair in line.split() if pair.startswith(name + "="))


def region(rgb, x1, y1, x2, y2):
    return b"".join(rgb[(y * WIDTH + x1) * 3:(y * WIDTH + x2 + 1) * 3] for y in range(y1, y2 + 1))


class PageCase(unittest.TestCase):
    """One browser and one server for the tests of a class."""

    @classmethod
    def setUpClass(cls):
        cls.server = browser.Server(PAGE)
        cls.server.start()
        cls.driver = browser.chromium()

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.server.stop()

    def open(self, query=""):
        self.driver.get(f"{self.server.url}?test=1&seed={SEED}{query}")
        browser.wait_for(lambda: self.js("return !!(Module.vq && Module.vq.testScreen)"), what="the first picture")

    def open_title(self, query=""):
        """The page on its title screen, where a key starts a game."""
        self.open(query)
        self.wait_for_screen(title_screen(), "the title screen")

    def js(self, script, *arguments):
        return self.driver.execute_script(script, *arguments)

    def page_rgb(self):
        """What the page shows, from its 320x200 canvas."""
        text = self.js("""
            const d = document.getElementById('frame').getContext('2d').getImageData(0, 0, 320, 200).data;
            let s = '';
            for (let i = 0; i < d.length; i += 4) s += String.fromCharCode(d[i], d[i + 1], d[i + 2]);
            return btoa(s);""")
        return base64.b64decode(text)

    def page_indices(self):
        return self.js("return Array.from(Module.vq.testScreen.indices).join('')")

    def wait_for_screen(self, expected, what, timeout=10.0, part=lambda rgb: rgb):
        """Until the page shows the expected picture (or its part)."""
        last = [b""]

        def shown():
            last[0] = self.page_rgb()
            return part(last[0]) == part(expected)
        try:
            browser.wait_for(shown, timeout, what)
        except AssertionError:
            differing = sum(1 for a, b in zip(part(last[0]), part(expected)) if a != b)
            raise AssertionError(f"the page never showed {what}: {differing} bytes differ") from None

    def start_game(self):
        """Space on the title, and until the first field is up: keys sent sooner may come
        before the wave's start has cleared the keys typed so far."""
        self.keys(Keys.SPACE)
        self.wait_for_screen(first_field(), "the first field", part=ground)

    def keys(self, *keys):
        ActionChains(self.driver).send_keys(*keys).perform()

    def ctrl(self, letter):
        ActionChains(self.driver).key_down(Keys.CONTROL).send_keys(letter).key_up(Keys.CONTROL).perform()

    def download(self, button, ending):
        """The file that the button makes the browser download: its name and bytes."""
        with tempfile.TemporaryDirectory() as folder:
            self.driver.execute_cdp_cmd("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": folder})
            self.driver.find_element(By.ID, button).click()
            name = browser.wait_for(lambda: [n for n in os.listdir(folder) if n.endswith(ending)],
                                    what="the download")[0]
            with open(os.path.join(folder, name), "rb") as f:
                return name, f.read()

    def game_micros(self):
        return self.js("return Module._vq_game_micros()")


class Pictures(PageCase):
    def test_title_equals_the_headless_start_up_picture_index_for_index(self):
        title = title_screen()
        self.open_title()
        # The probe's indices are the canvas's colours, one colour an index.
        colour_of = {}
        for index, pixel in zip(self.page_indices(), range(0, len(title), 3)):
            colour_of.setdefault(index, title[pixel:pixel + 3])
            self.assertEqual(colour_of[index], title[pixel:pixel + 3])

    def test_first_field_and_a_hit_typed_with_real_keys_as_in_the_headless_run(self):
        (field, after_hit), dumps = headless_screens("""
            wait 1
            key space
            wait 0.1
            snapshot
            dump
            type 10
            key space
            wait 1
            snapshot""")
        answer = int(dump_field(dumps[0], "sums").split(",")[int(dump_field(dumps[0], "launcher")) - 1])
        self.assertEqual(10, answer, "the script types the sum of the ship above the launcher")
        self.open_title()
        self.keys(Keys.SPACE)
        self.wait_for_screen(field, "the first game field of the same seed")
        counter = lambda rgb: region(rgb, 72, 163, 103, 170)  # noqa: E731  the hit counter's cells
        self.assertNotEqual(counter(field), counter(after_hit))
        self.keys("1", "0", Keys.SPACE)
        self.wait_for_screen(after_hit, "a hit on the counter", part=counter)

    def test_ctrl_p_opens_the_options_menu_and_no_print_dialog(self):
        (options,), _ = headless_screens("wait 1\nkey ctrl-p\nwait 0.5\nsnapshot")
        self.open_title()
        self.ctrl("p")
        self.wait_for_screen(options, "the options menu")
        self.assertEqual(0, self.js("return window.vqPrintRequests"))
        self.assertEqual(1, len(self.driver.window_handles))


class Controls(PageCase):
    def test_a_descent_plays_938_hz_for_two_ticks(self):
        self.open_title()
        self.keys(Keys.SPACE)
        tones = browser.wait_for(lambda: self.js("return Module.vq.tones()"), what="a tone of a descent")
        tone = tones[0]
        self.assertEqual(938, round(tone["frequency"]))
        two_ticks = 2 * 65536 / 1193180 * 1e6
        self.assertAlmostEqual(two_ticks, tone["length"], delta=1)

    def test_the_mouse_moves_the_launcher_across_the_columns_in_joystick_mode(self):
        self.open_title()
        self.ctrl("p")
        time.sleep(0.3)
        self.keys("4", "y", "5")
        time.sleep(0.8)
        self.keys(Keys.SPACE)
        screen = self.driver.find_element(By.ID, "screen")
        width = screen.size["width"]

        def launcher_column():
            # The launcher's rows hold nothing else at the start of a wave.
            indices = self.page_indices()
            lit = [sum(1 for y in range(114, 141) for x in range(left, left + 51) if indices[y * WIDTH + x] != "0")
                   for left in (5, 70, 135, 200, 265)]
            return lit.index(max(lit)) + 1 if max(lit) else 0

        for column, screen_x in ((5, 290), (1, 30), (3, 160), (4, 225)):
            offset = round(screen_x * width / WIDTH - width / 2)
            ActionChains(self.driver).move_to_element_with_offset(screen, offset, 0).perform()
            browser.wait_for(lambda: launcher_column() == column, what=f"the launcher in column {column}")


class Sound(PageCase):
    def audio_state(self):
        return self.js("return Module.vq.audioState()")

    def wait_for_audio(self, state, where):
        browser.wait_for(lambda: self.audio_state() == state, what=f"the sound {state} {where}")

    def test_the_sound_sleeps_where_no_tone_can_come_and_wakes_before_the_next(self):
        self.open_title()
        self.ctrl("p")  # the first key: the page may sound from now on
        self.wait_for_audio("suspended", "in the options menu")
        self.keys("5")  # back to the title
        time.sleep(0.5)
        self.wait_for_audio("suspended", "on the title")
        self.start_game()
        first = browser.wait_for(lambda: self.js("return Module.vq.tones()[0]"), what="the first tone")
        self.assertTrue(first["sounding"], "the first tone of a game waited for the sound to wake")
        self.keys(Keys.PAUSE)
        self.wait_for_audio("suspended", "in a pause")
        self.keys("x")
        self.wait_for_audio("running", "once the pause is over")
        game = self.driver.current_window_handle
        self.driver.switch_to.new_window("tab")
        time.sleep(0.5)
        self.driver.close()
        self.driver.switch_to.window(game)
        self.assertEqual("suspended", self.audio_state(), "the sound ran in a hidden tab")
        self.keys("x")
        self.wait_for_audio("running", "once the tab shows again and a key goes on")
        self.keys("t")  # the end of the game: the score screen
        self.wait_for_audio("suspended", "on the score screen")


class Controllers(PageCase):
    """What the page asks of the browser's game controllers, counted from before its first script."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": """
            window.vqGamepadAsks = 0;
            window.vqPads = [];
            navigator.getGamepads = function () { window.vqGamepadAsks += 1; return window.vqPads; };
            const listen = window.addEventListener.bind(window);
            window.addEventListener = function (type, ...rest) {
              if (/^gamepad/.test(type)) window.vqGamepadAsks += 1;
              return listen(type, ...rest);
            };"""})

    def joystick_mode(self):
        """The options menu sets joystick control, then the title again."""
        self.ctrl("p")
        time.sleep(0.3)
        self.keys("4", "y", "5")

    def test_only_joystick_mode_listens_for_game_controllers(self):
        self.open_title()
        self.start_game()
        time.sleep(1)
        self.assertEqual(0, self.js("return window.vqGamepadAsks"), "keyboard mode asked for game controllers")
        self.open_title()
        self.joystick_mode()
        browser.wait_for(lambda: self.js("return window.vqGamepadAsks") > 0, what="joystick mode listening")

    def test_the_first_press_of_a_pad_in_joystick_mode_starts_the_game(self):
        self.open_title()
        self.joystick_mode()
        browser.wait_for(lambda: self.js("return window.vqGamepadAsks") > 0, what="joystick mode listening")
        # A browser shows the page a pad only once its button is pressed: the
        # pad comes with its button down, and by the next poll it is up again.
        self.js("""
            const buttons = Array.from({length: 17}, () => ({pressed: false, value: 0}));
            const pad = {id: 'a pad', index: 0, connected: true, mapping: 'standard', timestamp: performance.now(),
                         axes: [0, 0, 0, 0], buttons: buttons};
            window.vqPads = [pad];
            buttons[0] = {pressed: true, value: 1};
            const event = new Event('gamepadconnected');
            event.gamepad = pad;
            window.vqPractice = '';
            const handOn = Module.vq.onPractice;
            Module.vq.onPractice = (text) => { window.vqPractice += text; handOn(text); };
            window.dispatchEvent(event);
            buttons[0] = {pressed: false, value: 0};""")
        browser.wait_for(lambda: re.search(r"^\d+ game .* stick$", self.js("return window.vqPractice"), re.M),
                         what="a game in joystick mode started by the pad's press")


class Layout(PageCase):
    def test_the_parts_of_the_page_keep_their_places_from_the_first_paint(self):
        watch = self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": """
            window.vqShifts = [];
            new PerformanceObserver((list) => {
              for (const entry of list.getEntries()) {
                if (!entry.hadRecentInput) {
                  window.vqShifts.push(entry.value.toFixed(3) + ' ' + entry.sources.map((s) => s.node && s.node.id));
                }
              }
            }).observe({type: 'layout-shift', buffered: true});"""})
        # Each file a tenth of a second away, from the server itself: a page
        # that shows before its scripts have run shows in its first places.
        self.driver.execute_cdp_cmd("Network.enable", {})
        self.driver.execute_cdp_cmd("Network.setBypassServiceWorker", {"bypass": True})
        self.driver.execute_cdp_cmd("Network.emulateNetworkConditions", {
            "offline": False, "latency": 100, "downloadThroughput": 4e6, "uploadThroughput": 4e6})
        try:
            for screen, touch in (("a desktop's window", False), ("a phone", True)):
                with self.subTest(screen):
                    if touch:
                        browser.emulate_touch_screen(self.driver, 412, 823)
                    self.driver.execute_cdp_cmd("Network.clearBrowserCache", {})
                    self.open_title()
                    time.sleep(1)  # what the practice store and the game's start change comes meanwhile
                    shifts = self.js("return window.vqShifts")
                    self.assertLessEqual(sum(float(s.split()[0]) for s in shifts), 0.02, shifts)
        finally:
            self.driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument", {"identifier": watch["identifier"]})
            self.driver.execute_cdp_cmd("Network.disable", {})


class Saves(PageCase):
    def test_save_picture_downloads_the_screen_as_a_320x200_png(self):
        self.open_title()
        name, png = self.download("picture", ".png")
        self.assertRegex(name, r"^velloquintarix-\d{8}-\d{6}\.png$")
        self.assertEqual((320, 200), (int.from_bytes(png[16:20], "big"), int.from_bytes(png[20:24], "big")))

    def test_saves_within_one_second_are_given_names_of_their_own(self):
        self.open_title()
        # The names the page gives its downloads, kept rather than downloaded.
        self.js("""
            window.savedNames = [];
            HTMLAnchorElement.prototype.click = function () { window.savedNames.push(this.download); };""")
        self.js("for (const id of ['picture', 'picture', 'picture', 'recording', 'recording'])"
                "  document.getElementById(id).click();")
        names = browser.wait_for(lambda: (lambda n: n if len(n) == 5 else None)(self.js("return window.savedNames")),
                                 what="five saves")
        pictures = sorted(n for n in names if n.endswith(".png"))
        recordings = sorted(n for n in names if n.endswith(".vqj"))
        for name in names:
            self.assertRegex(name, r"^velloquintarix-\d{8}-\d{6}(-\d+)?\.(png|vqj)$")
        self.assertEqual(3, len(set(pictures)), pictures)
        self.assertEqual(2, len(set(recordings)), recordings)

    def test_a_recording_saved_on_the_page_replays_headless_to_the_same_game(self):
        self.open_title()
        self.start_game()
        self.keys("1", "0", Keys.SPACE)  # the sum of the ship above the launcher, with this seed
        time.sleep(1.5)  # the journal is written out at least once a second
        name, journal = self.download("recording", ".vqj")
        replay = game_on_file("--replay", name, journal)
        self.assertIn("screen=play wave=1 hits=1 misses=0", replay.stdout, replay.stderr)


class Life(PageCase):
    def test_the_games_clock_stands_still_while_the_tab_is_hidden(self):
        self.open_title()
        self.start_game()
        game = self.driver.current_window_handle
        before = self.game_micros()
        self.driver.switch_to.new_window("tab")
        time.sleep(1.5)
        self.driver.close()
        self.driver.switch_to.window(game)
        paused = self.game_micros()
        # Hidden for 1.5 s; opening and closing a tab on a busy machine takes some of it before the pause.
        self.assertLess(paused - before, 1000000, "the clock went on while the tab was hidden")
        time.sleep(0.3)
        self.assertEqual(paused, self.game_micros(), "the clock went on during the pause")
        self.assertIn("press a key", self.driver.find_element(By.ID, "status").text)
        self.keys("x")
        held = self.game_micros()
        time.sleep(0.5)
        self.assertGreater(self.game_micros() - held, 300000, "a key did not let the game go on")

    def journal_keys(self):
        """The keys that the game was handed, in order, from the journal in the page's memory."""
        text = self.js("return new TextDecoder().decode(Module.FS.readFile('/session.vqj'))")
        return [key for line in text.splitlines() if line.split(" ", 1)[0] in ("wait", "pump")
                for key in line.split()[1:]]

    def test_keys_that_come_right_after_the_key_that_ends_a_pause_all_reach_the_game(self):
        digits = [str(d) for d in range(1, 7)]

        def real_keys():
            self.keys("x", *digits)

        def one_scripts_burst():
            # Key events sent within one task, as a page's script or an on-screen pad may send them.
            self.js("""
                for (const key of arguments[0]) {
                  const code = /[0-9]/.test(key) ? 'Digit' + key : 'Key' + key.toUpperCase();
                  for (const type of ['keydown', 'keyup']) window.dispatchEvent(new KeyboardEvent(type, {key, code}));
                }""", ["x", *digits])

        for send in (real_keys, one_scripts_burst):
            with self.subTest(send.__name__):
                self.open_title()
                self.start_game()
                self.keys(Keys.PAUSE)
                status = self.driver.find_element(By.ID, "status")
                browser.wait_for(lambda: "PAUSED" in status.text, what="the pause")
                before = len(self.journal_keys())
                send()
                browser.wait_for(lambda: status.text == "", what="the end of the pause")
                time.sleep(1.5)  # the journal is written out at least once a second
                self.assertEqual(digits, self.journal_keys()[before:before + len(digits)])


class LifeEnd(PageCase):
    def test_ctrl_c_ends_the_game_keeping_its_picture_and_offers_a_new_start(self):
        self.open_title()
        self.start_game()
        self.ctrl("c")
        ended = self.driver.find_element(By.ID, "ended")
        browser.wait_for(ended.is_displayed, what="the message that the game has ended")
        self.assertIn("ended", ended.text)
        self.assertNotEqual(set(self.page_rgb()), {0}, "the last picture stays")
        self.driver.find_element(By.ID, "again").click()
        browser.wait_for(lambda: self.js("return !!(Module.vq && Module.vq.testScreen)"), what="a new start")

    def test_the_page_says_what_it_cannot_do(self):
        self.driver.get(f"{self.server.url}?volume=lo--ud")
        ended = self.driver.find_element(By.ID, "ended")
        browser.wait_for(ended.is_displayed, what="the message about the address")
        self.assertIn("volume takes a number from 0 to 100, not 'lo--ud'", ended.text)
        # What it can do, percent-encoded as a link may carry it.
        self.driver.get(f"{self.server.url}?test=1&seed=%31&volume=%35%30")
        self.wait_for_screen(title_screen(), "the title screen of an encoded address")
        self.assertFalse(self.driver.find_element(By.ID, "ended").is_displayed())
        self.assertEqual("50", self.driver.find_element(By.ID, "volume").get_attribute("value"))
        self.driver.execute_cdp_cmd("Emulation.setScriptExecutionDisabled", {"value": True})
        try:
            self.driver.get(self.server.url)
            self.assertIn("turn on JavaScript", self.driver.find_element(By.TAG_NAME, "body").text)
            self.assertFalse(self.driver.find_element(By.ID, "controls").is_displayed())
        finally:
            self.driver.execute_cdp_cmd("Emulation.setScriptExecutionDisabled", {"value": False})


class Offline(PageCase):
    def test_the_page_folder_holds_what_the_offline_cache_keeps_and_nothing_else(self):
        # A server is given the folder as it is: no build files in it, and every file kept for offline use.
        with open(os.path.join(PAGE, "sw.js")) as f:
            listed = re.search(r"pageFiles\s*=\s*\[(.*?)\]", f.read(), re.S).group(1)
        kept = set(re.findall(r"'([^']+)'", listed)) - {"./"}
        self.assertEqual(kept | {"sw.js"}, set(os.listdir(PAGE)))

    def test_the_page_works_offline_once_loaded(self):
        self.open()
        browser.wait_for(lambda: self.js("return !!navigator.serviceWorker.controller"), what="the service worker")
        self.server.stop()
        try:
            self.open()
            self.wait_for_screen(title_screen(), "the title screen, offline")
            # A game loads no practice module; the Practice view loads it, from the cache.
            practice_module = ("return performance.getEntriesByType('resource').map((e) => e.name)"
                               ".filter((name) => name.includes('velloquintarix-practice-'))")
            self.assertEqual([], self.js(practice_module))
            self.driver.find_element(By.ID, "practice-open").click()
            picker = browser.wait_for(lambda: self.driver.find_elements(By.ID, "import-files"), what="the view")
            sessions = os.path.join(os.path.dirname(__file__), "..", "practice", "practice", "two-players.practice")
            picker[0].send_keys(os.path.abspath(sessions))
            note = browser.wait_for(lambda: self.js("const n = document.getElementById('import-note');"
                                                    "return n && n.textContent"), what="the import, offline")
            self.assertIn("2 sessions imported", note)
            self.assertEqual(2, len(self.js(practice_module)), "its .js and .wasm")
        finally:
            self.server.start()


class OfflineCache(PageCase):
    def test_the_offline_cache_keeps_each_file_once_whatever_the_address_asks(self):
        self.open()
        browser.wait_for(lambda: self.js("return !!navigator.serviceWorker.controller"), what="the service worker")
        for seed in range(2, 22):
            self.driver.get(f"{self.server.url}?seed={seed}&volume=10")
        self.open()
        time.sleep(0.5)  # the last answers are put into the cache after they are given
        keys = self.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            caches.keys().then((names) => Promise.all(names.map((name) => caches.open(name).then((c) => c.keys()))))
                .then((lists) => done([].concat(...lists).map((request) => request.url)));""")
        self.assertEqual([], [key for key in keys if "?" in key])
        self.assertEqual(len(keys), len(set(keys)))


if __name__ == "__main__":
    if not page_built():
        print(f"No page in {PAGE}: tools/build-web.sh builds it", file=sys.stderr)
        sys.exit(77)
    unittest.main()
