"""The page played by touch alone, in headless Chromium with touch emulation
at a tablet's and a phone's sizes: the keys on the screen, taps on the
picture, and a session played so that replays headless to the same end."""

import os
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import browser  # noqa: E402
from selenium.webdriver.common.action_chains import ActionChains  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402
from test_page import PAGE, PageCase, dump_field, game_on_file, headless_screens, page_built  # noqa: E402

# The left edges of the launcher boxes, 51 pixels wide: a tap above one picks its column.
COLUMN_LEFT = (5, 70, 135, 200, 265)


def screen_hash(indices, background, palette):
    """The dump's hash of a screen: FNV-1a, 64 bits, over its indices and colours."""
    value = 0xcbf29ce484222325
    for byte in bytes(int(c) for c in indices) + bytes((background, palette)):
        value = ((value ^ byte) * 0x100000001b3) & 0xFFFFFFFFFFFFFFFF
    return f"{value:016x}"


class TouchCase(PageCase):
    """A touch screen of the class's size, and nothing but fingers."""
    WIDTH, HEIGHT = 768, 1024

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        browser.emulate_touch_screen(cls.driver, cls.WIDTH, cls.HEIGHT)

    def touch(self, kind, x=0, y=0):
        browser.touch(self.driver, kind, x, y)

    def tap_at(self, x, y):
        browser.tap(self.driver, x, y)

    def centre(self, selector):
        return browser.centre(self.driver, selector)

    def journal_words(self):
        """How many words the game's waits have brought in so far, from the journal in the page's memory."""
        text = self.js("return Module.FS.readFile('/session.vqj', {encoding: 'utf8'})")
        return sum(len(line.split()) - 1 for line in text.splitlines() if line.split(" ", 1)[0] in ("wait", "pump"))

    def tap_key(self, name):
        """A key of the pad, and until the game has been handed it."""
        before = self.journal_words()
        browser.tap_key(self.driver, name)
        browser.wait_for(lambda: self.journal_words() > before, what=f"the key {name} in the journal")

    def tap_keys(self, *names):
        for name in names:
            self.tap_key(name)

    def tap_column(self, column):
        """A tap on the picture above the launcher box of the column."""
        left, top, width, height = self.js("""const r = document.getElementById('screen').getBoundingClientRect();
                                              return [r.left, r.top, r.width, r.height];""")
        self.tap_at(left + (COLUMN_LEFT[column - 1] + 25) * width / 320, top + 80 * height / 200)

    def replay(self):
        """The state at the end of the session's journal so far, replayed headless, and the journal."""
        journal = self.js("return Module.FS.readFile('/session.vqj', {encoding: 'utf8'})")
        run = game_on_file("--replay", "session.vqj", journal)
        lines = [line for line in run.stdout.splitlines() if line.startswith("screen=")]
        self.assertTrue(lines, run.stdout + run.stderr)
        return lines[-1], journal

    def replay_until(self, done, what):
        """The first state replayed from the journal so far that done accepts, and its journal.
        The game writes its journal out before each wait, so the state follows
        the page within a pass."""
        last = [("", "")]

        def accepted():
            last[0] = self.replay()
            return done(*last[0])
        try:
            browser.wait_for(accepted, 60, what)
        except AssertionError:
            raise AssertionError(f"the replay never showed {what}: {last[0][0]}") from None
        return last[0]

    def replay_past(self, done, what):
        """A state that done accepts, replayed from a journal that has grown since done first
        held: the game has then answered the question it stood at, so has gone on from
        there (after a hit, to the choice of the next answer in joystick mode)."""
        _, journal = self.replay_until(lambda state, _: done(state), what)
        state, _ = self.replay_until(lambda state, now: done(state) and len(now) > len(journal), f"{what}, and on")
        return state

    def page_hash(self):
        screen = self.js("const s = Module.vq.testScreen; return [Array.from(s.indices), s.background, s.palette]")
        return screen_hash(*screen)

    def assert_the_page_stays_put(self):
        where = self.js("""const e = document.documentElement;
            return [scrollX, scrollY, visualViewport.scale, e.scrollWidth <= innerWidth,
                    e.scrollHeight <= innerHeight]""")
        self.assertEqual([0, 0, 1, True, True], where, "the page scrolled or zoomed")


def shots(state):
    """The hits and misses of a state, together."""
    return int(dump_field(state, "hits")) + int(dump_field(state, "misses"))


def on(screen):
    return lambda state, _journal="": state.startswith(f"screen={screen} ")


def first_pass(state, _journal):
    """A game past its first pass, where joystick mode has chosen the answer: the wave starts at tick 0."""
    return on("play")(state) and dump_field(state, "tick") != "0"


class TouchGame:
    """A whole game by taps, at every size."""

    def test_a_whole_game_by_taps_alone_replays_headless_to_the_same_end(self):
        (options,), _ = headless_screens("wait 1\nkey ctrl-p\nwait 0.5\nsnapshot")
        self.open_title()
        self.assertTrue(self.js("return !document.getElementById('pad-left').hidden"), "the keys show by themselves")
        self.tap_key("options")
        self.wait_for_screen(options, "the options menu")
        self.tap_keys("d1", "d1", "d4", "yes", "d5")  # skill level 1, joystick control, back to the title
        self.replay_until(on("title"), "the title after the options")
        self.tap_column(3)  # the tap that starts the game
        state, _ = self.replay_until(first_pass, "the game's first pass")
        self.assertIn("screen=play wave=1 hits=0 misses=0", state, "the tap that started the game fired")
        self.assertIn("skill=1", state)
        self.assertIn("joystick=1", state)
        sums = [int(s) for s in dump_field(state, "sums").split(",")]
        answer = int(dump_field(state, "answer"))
        launcher = int(dump_field(state, "launcher"))
        # A column of another sum than the answer, away from the launcher, for the miss.
        hit = sums.index(answer) + 1
        miss = next(c for c in (5, 1, 4, 2, 3) if sums[c - 1] != answer and c not in (hit, launcher))
        self.tap_column(hit)
        state = self.replay_past(lambda state: shots(state) >= 1, "the first shot")
        self.assertIn("hits=1 misses=0", state)
        self.assertEqual(str(hit), dump_field(state, "launcher"))
        self.tap_column(miss)
        state = self.replay_past(lambda state: shots(state) >= 2, "the second shot")
        self.assertIn("hits=1 misses=1", state)
        self.assertEqual(str(miss), dump_field(state, "launcher"))
        self.assert_the_page_stays_put()
        self.tap_key("end")
        state, _ = self.replay_until(on("score"), "the score screen")
        self.assertIn("hits=1 misses=1", state)
        score = self.page_hash()
        self.assertEqual(dump_field(state, "hash"), score, "the replay ends on another picture")
        # The score screen asks for a key once its delay is over, and takes none before.
        browser.wait_for(lambda: self.page_hash() != score, what="the end of the score screen's delay")
        self.tap_column(1)
        state, _ = self.replay_until(on("play"), "the next game")
        self.assertIn("screen=play wave=1 hits=0 misses=0", state)
        self.assert_the_page_stays_put()


class TouchJoystick:
    """Joystick mode by taps, at every size."""

    def test_in_joystick_mode_each_tap_hits_the_ship_of_its_column(self):
        self.open_title()
        self.tap_key("options")
        self.tap_keys("d4", "yes", "d5")
        self.replay_until(on("title"), "the title after the options")
        self.tap_column(1)
        for hits in range(1, 6):
            if hits == 1:
                state, _ = self.replay_until(first_pass, "the game's first pass")
            else:
                state = self.replay_past(lambda state: shots(state) == hits - 1, f"hit {hits - 1}")
            sums = [int(s) for s in dump_field(state, "sums").split(",")]
            answer = int(dump_field(state, "answer"))
            launcher = int(dump_field(state, "launcher"))
            # Another column than the launcher's where one holds the answer, so that a shot
            # from the old column would be a miss.
            columns = [c for c in range(1, 6) if sums[c - 1] == answer]
            column = next((c for c in columns if c != launcher), columns[0])
            self.tap_column(column)
            state, _ = self.replay_until(lambda state, _: shots(state) >= hits, f"shot {hits}")
            self.assertIn(f"hits={hits} misses=0", state, f"a tap on column {column} of {sums} for {answer}")


class TouchKeys:
    """The keys on the screen themselves, at one size."""

    def lit(self):
        return self.js("return Array.from(document.querySelectorAll('.pad-key.lit'), e => e.dataset.key)")

    def test_a_held_key_lights_and_so_does_the_real_key_it_stands_for(self):
        self.open_title()
        self.touch("touchStart", *self.centre('.pad-key[data-key="fire"]'))
        time.sleep(0.1)
        lit = self.js("return document.querySelector('.pad-key[data-key=\"fire\"]').classList.contains('lit')")
        self.touch("touchEnd")
        time.sleep(0.1)
        self.assertTrue(lit)
        self.assertEqual([], self.lit())
        ActionChains(self.driver).key_down("7").perform()
        self.assertEqual(["d7"], self.lit())
        ActionChains(self.driver).key_up("7").perform()
        self.assertEqual([], self.lit())
        ActionChains(self.driver).key_down(Keys.CONTROL).key_down("p").perform()
        self.assertEqual(["options"], self.lit())
        ActionChains(self.driver).key_up(Keys.CONTROL).key_up("p").perform()
        self.assertEqual([], self.lit(), "Ctrl let go first left Options lit")

    def test_leave_asks_first(self):
        self.open_title()
        self.tap_key("d5")  # a game in keyboard mode, started by a key of the pad
        asked = "return document.getElementById('leave-question').open"
        browser.tap_key(self.driver, "leave")  # the page's own key: the game is handed nothing
        browser.wait_for(lambda: self.js(asked), what="the question")
        self.tap_at(*self.centre('#leave-question button[value="stay"]'))
        time.sleep(0.5)
        self.assertFalse(self.js("return document.getElementById('leave-question').open"))
        self.assertTrue(self.js("return document.getElementById('ended').hidden"), "the game ended without asking")
        browser.tap_key(self.driver, "leave")
        browser.wait_for(lambda: self.js(asked), what="the question again")
        self.tap_at(*self.centre('#leave-question button[value="leave"]'))
        browser.wait_for(lambda: not self.js("return document.getElementById('ended').hidden"), what="the end")

    def test_the_keys_hidden_stay_hidden_on_the_next_visit(self):
        self.open_title()
        self.tap_at(*self.centre("#pad-toggle"))
        time.sleep(0.2)
        self.assertTrue(self.js("return document.getElementById('pad-left').hidden"))
        try:
            self.open_title()
            self.tap_column(3)
            time.sleep(0.3)
            self.assertTrue(self.js("return document.getElementById('pad-left').hidden"), "a touch showed them again")
        finally:
            self.js("localStorage.clear()")

    def test_a_screen_with_a_mouse_as_well_shows_the_keys_at_the_first_touch(self):
        # A touch laptop's main pointer is its touchpad: fine, not coarse.
        script = self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": """
            const matchMedia = window.matchMedia.bind(window);
            window.matchMedia = (query) => query === '(pointer: coarse)' ? {matches: false} : matchMedia(query);"""})
        try:
            self.open_title()
            self.assertTrue(self.js("return document.getElementById('pad-left').hidden"))
            self.tap_column(3)
            time.sleep(0.2)
            self.assertFalse(self.js("return document.getElementById('pad-left').hidden"))
        finally:
            self.driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument",
                                        {"identifier": script["identifier"]})

    def test_two_fingers_zoom_the_controls_and_the_practice_view_and_never_the_picture_or_the_keys(self):
        # Headless Chromium does not zoom under a synthesized pinch at all, so
        # this asks what the browser obeys: a pinch that starts on an element
        # zooms when neither it nor any element around it says otherwise.
        self.open_title()
        zooming = """
            let element = document.querySelector(arguments[0]);
            for (; element; element = element.parentElement) {
              const action = getComputedStyle(element).touchAction;
              if (!['auto', 'manipulation'].includes(action) && !action.includes('pinch-zoom')) return false;
            }
            return !/user-scalable=(no|0)|maximum-scale/.test(
                document.querySelector('meta[name=viewport]').content);"""
        for place, zooms in (("#screen", False), ('.pad-key[data-key="fire"]', False), ("#pad-left", False),
                             ("#player", True), ("#volume", True), ("#practice-content", True)):
            with self.subTest(place):
                self.assertEqual(zooms, self.js(zooming, place))

    def test_fullscreen_takes_the_picture_and_the_keys(self):
        self.open_title()
        self.tap_at(*self.centre("#fullscreen"))
        browser.wait_for(lambda: self.js("return document.fullscreenElement && document.fullscreenElement.id"),
                         what="fullscreen")
        self.assertEqual("stage", self.js("return document.fullscreenElement.id"))
        self.assertTrue(self.js("return document.querySelector('.pad-key[data-key=\"fire\"]').offsetWidth >= 48"))
        self.js("document.exitFullscreen()")


# One class a ctest entry, so that the sizes and the long cases run side by side.
class Tablet(TouchCase, TouchGame):
    WIDTH, HEIGHT = 768, 1024


class TabletJoystick(TouchCase, TouchJoystick):
    WIDTH, HEIGHT = Tablet.WIDTH, Tablet.HEIGHT


class TabletKeys(TouchCase, TouchKeys):
    WIDTH, HEIGHT = Tablet.WIDTH, Tablet.HEIGHT


class TabletLandscape(TouchCase, TouchGame):
    WIDTH, HEIGHT = 1024, 768


class TabletLandscapeJoystick(TouchCase, TouchJoystick):
    WIDTH, HEIGHT = TabletLandscape.WIDTH, TabletLandscape.HEIGHT


class Phone(TouchCase, TouchGame):
    WIDTH, HEIGHT = 390, 844


class PhoneJoystick(TouchCase, TouchJoystick):
    WIDTH, HEIGHT = Phone.WIDTH, Phone.HEIGHT


if __name__ == "__main__":
    if not page_built():
        print(f"No page in {PAGE}: tools/build-web.sh builds it", file=sys.stderr)
        sys.exit(77)
    unittest.main()
