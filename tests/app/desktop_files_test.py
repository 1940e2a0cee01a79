"""The desktop game's files as a user meets them: what it writes (a report's
outputs, a recording, the standard streams), what it reads (the kept practice's
folders), and what each says when it cannot. Each case is a row of a table:
the files it starts from, the command line, and what must come of it.

VQ_GAME names the game binary, VQ_DATA its data folder and VQ_FIXTURES the
practice fixtures. A case about permissions runs the game without the power to
override them when the test runs as root."""

import os
import re
import shutil
import signal
import stat
import subprocess
import sys
import tempfile
import time
import unittest

GAME = os.path.abspath(os.environ.get("VQ_GAME", "build/velloquintarix"))
DATA = os.path.abspath(os.environ.get("VQ_DATA", "build/data"))
FIXTURES = os.path.abspath(os.environ.get("VQ_FIXTURES", "tests/practice/practice"))
TWO_PLAYERS = os.path.join(FIXTURES, "two-players.practice")
LINE = r"velloquintarix: [^\n]*\n"
SCRIPT = "wait 1\nkey space\nwait 1\ntype 5\nkey space\nwait 1\n"


def without_override(command):
    """The command as a user without root's power over permissions runs it."""
    if os.geteuid() != 0:
        return command
    return ["setpriv", "--bounding-set=-dac_override,-dac_read_search", *command]


class Folder(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory()
        self.dir = self.scratch.name
        self.addCleanup(self.scratch.cleanup)
        self.addCleanup(self.unlock)

    def unlock(self):
        for root, folders, files in os.walk(self.dir):
            for name in folders:
                os.chmod(os.path.join(root, name), 0o700)

    def path(self, name):
        return os.path.join(self.dir, name)

    def write(self, name, text, mode=None):
        os.makedirs(os.path.dirname(self.path(name)), exist_ok=True)
        with open(self.path(name), "w", encoding="utf-8") as f:
            f.write(text)
        if mode is not None:
            os.chmod(self.path(name), mode)

    def read(self, name):
        with open(self.path(name), encoding="utf-8", errors="replace") as f:
            return f.read()

    def run_game(self, *arguments, stdin=None, env=None, prefix=(), **streams):
        return subprocess.run([*prefix, GAME, "--data", DATA, *arguments], cwd=self.dir, input=stdin,
                              capture_output=not streams, timeout=120, env=env, **streams)

    def recorded(self, name="game.vqj"):
        run = self.run_game("--headless", "--script", "-", "--record", name, stdin=SCRIPT.encode())
        self.assertEqual(run.returncode, 0, run.stderr)
        return name

    def traced(self, calls, *arguments):
        """The game run under strace, which writes the calls asked for to the file trace."""
        if not shutil.which("strace"):
            self.skipTest("no strace")
        run = subprocess.run(["strace", "-f", "-y", "-e", "trace=" + calls, "-o", self.path("trace"), GAME, "--data",
                              DATA, *arguments], cwd=self.dir, capture_output=True, timeout=120,
                             preexec_fn=lambda: os.umask(0o022))
        if run.returncode != 0 and b"ptrace" in run.stderr:
            self.skipTest("strace cannot trace here")
        self.assertEqual(run.returncode, 0, run.stderr)
        return self.read("trace")

    def hidden(self):
        return [name for name in os.listdir(self.dir) if name.startswith(".")]


class Outputs(Folder):
    """A report's outputs, and the standard streams it writes to."""

    def test_outputs_that_cannot_be_written_as_asked_are_said_in_one_line(self):
        os.makedirs(self.path("tables"))
        self.write("plain", "")
        # name, command line, status, standard error whole
        cases = [
            ("two outputs naming one file", ["--report-png", "same", "--report-svg", "./same"], 2,
             r"velloquintarix: --report-png and --report-svg name one file: \./same \(velloquintarix --help lists the options\)\n"),
            ("the page over a table", ["--csv-dir", "tables", "--report-html", "tables/sessions.csv"], 2,
             r"velloquintarix: --report-html and --csv-dir name one file: tables/sessions.csv \(velloquintarix --help lists the options\)\n"),
            ("the tables' folder is a plain file", ["--csv-dir", "plain"], 2,
             r"velloquintarix: --csv-dir plain: not a folder\n"),
            ("a chart in a folder that is not there, of two players", ["--report-png", "missing/chart.png"], 2,
             r"velloquintarix: --report-png missing/chart.png: no folder missing\n"),
            # With no session wanted there is no player to share among the cores.
            ("nobody's sessions", ["--player", "Nobody"], 0, r""),
        ]
        for name, options, status, err in cases:
            with self.subTest(name):
                run = self.run_game("--report", TWO_PLAYERS, *options)
                self.assertEqual(run.returncode, status, run.stderr)
                self.assertRegex(run.stderr.decode(), "^" + err + "$")
                if status:
                    self.assertEqual(run.stdout, b"", "nothing is reported when an output is refused")
                    self.assertFalse(os.path.exists(self.path("same")))
        self.assertEqual(os.listdir(self.path("tables")), [])

    def test_a_closed_standard_stream_is_taken_by_no_file(self):
        # The report is put aside in temporary files on its way; the first charts fail while it is.
        os.makedirs(self.path("chart-Ann.png"))
        with self.subTest("standard output closed"):
            run = self.run_game("--report", TWO_PLAYERS, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                prefix=["/bin/sh", "-c", 'exec "$@" >&-', "sh"])
            self.assertEqual(run.returncode, 1)
            self.assertEqual(run.stderr.decode(), "velloquintarix: cannot write to standard output\n")
        with self.subTest("standard error closed"):
            run = self.run_game("--report", TWO_PLAYERS, "--report-png", "chart.png", stdout=subprocess.PIPE,
                                stderr=subprocess.DEVNULL, prefix=["/bin/sh", "-c", 'exec "$@" 2>&-', "sh"])
            self.assertEqual(run.returncode, 1)
            self.assertTrue(run.stdout.startswith(b"Practice report: 2 sessions"), run.stdout[:200])
            self.assertNotIn(b"velloquintarix:", run.stdout, "no error line in the report")

    def test_a_read_only_output_is_left_as_it_was(self):
        self.write("page.html", "kept\n", mode=0o444)
        run = self.run_game("--report", TWO_PLAYERS, "--report-html", "page.html", prefix=without_override([]))
        self.assertEqual(run.returncode, 1, run.stderr)
        self.assertEqual(run.stderr.decode(),
                         f"velloquintarix: {self.path('page.html')}: cannot write the page: Permission denied\n")
        self.assertEqual(self.read("page.html"), "kept\n")
        self.assertEqual(self.hidden(), [])

    def test_an_output_is_no_more_open_than_what_it_is_drawn_from(self):
        private = self.path("private.practice")
        shutil.copy(TWO_PLAYERS, private)
        os.chmod(private, 0o600)
        shutil.copy(TWO_PLAYERS, self.path("shared.practice"))
        os.chmod(self.path("shared.practice"), 0o644)
        for source, mode in (("private.practice", 0o600), ("shared.practice", 0o644)):
            with self.subTest(source):
                shutil.rmtree(self.path("tables"), ignore_errors=True)
                if os.path.exists(self.path("page.html")):
                    os.remove(self.path("page.html"))
                # The temporary file is watched while the report is written.
                trace = self.traced("openat", "--report", source, "--report-html", "page.html", "--csv-dir", "tables")
                for name in ["page.html", *(os.path.join("tables", t) for t in os.listdir(self.path("tables")))]:
                    self.assertEqual(stat.S_IMODE(os.stat(self.path(name)).st_mode), mode, name)
                made = re.findall(r'openat\([^"]*"([^"]*\.page\.html\.[^"]*)", [^)]*O_EXCL[^)]*, (0[0-7]+)\)',
                                  trace)
                self.assertTrue(made, "the page is written beside its name")
                self.assertTrue(all(int(m, 8) & 0o077 == 0 for _, m in made), made)

    def test_outputs_reach_the_disk_before_they_take_their_names(self):
        self.recorded()
        trace = self.traced("fsync,fdatasync,rename,renameat,renameat2", "--report", "game.vqj", "--report-html",
                            "page.html", "--report-png", "chart.png", "--csv-dir", "tables")
        synced = set()
        renamed = 0
        for line in trace.splitlines():
            if m := re.search(r"f(?:data)?sync\(\d+<([^>]*)>\) = 0", line):
                synced.add(os.path.basename(m.group(1)))
            elif m := re.search(r'rename(?:at2?)?\((?:[^,]*, )?"([^"]*)", (?:[^,]*, )?"([^"]*)"', line):
                renamed += 1
                self.assertIn(os.path.basename(m.group(1)), synced, f"{m.group(2)} renamed before it was synced")
        self.assertEqual(renamed, 10, "the page, the chart and eight tables")

    def test_a_recording_never_replaces_the_session_its_game_keeps(self):
        home = self.path("home")
        env = dict(os.environ, XDG_DATA_HOME=home)
        folder = os.path.join(home, "velloquintarix", "Ann")
        # The kept session is named after the second it starts: each try starts
        # just after a second begins, so that a slow start (a loaded machine, the
        # sanitizers) still names its session in that second, and a try that
        # missed it is made again.
        for attempt in range(20):
            time.sleep(1.0 - time.time() % 1.0 + 0.01)
            name = os.path.join(folder, time.strftime("%Y-%m-%d-%H%M%S") + ".vqp")
            run = self.run_game("--headless", "--script", "-", "--keep-practice", "--player", "Ann", "--record",
                                name, stdin=SCRIPT.encode(), env=env)
            kept = sorted(os.listdir(folder))
            if run.returncode == 0 and os.path.basename(name) not in kept:
                continue  # the recording took a name of the past second
            break
        self.assertEqual(run.returncode, 1, run.stderr)
        self.assertEqual(run.stderr.decode(),
                         f"velloquintarix: {name}: cannot write the journal: "
                         "it is the practice session this game keeps\n")
        self.assertEqual(os.listdir(folder), [], "no journal and no session without a game")


class Recording(Folder):
    """A recording is the one output that matters most after a crash."""

    def test_a_killed_recording_keeps_its_lines_under_its_own_name(self):
        played = SCRIPT + "".join(f"wait 1\nkey {'l' if s % 2 else 'j'}\n" for s in range(8))
        for sig in (signal.SIGKILL, signal.SIGHUP):
            with self.subTest(signal.Signals(sig).name):
                name = f"killed-{sig}.vqj"
                # The dumps after the script fill a pipe nobody reads, so the game stands there to be killed.
                game = subprocess.Popen([GAME, "--data", DATA, "--headless", "--script", "-", "--record", name],
                                        cwd=self.dir, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL)
                game.stdin.write((played + "dump\n" * 3000).encode())
                game.stdin.close()
                game.stdout.readline()
                time.sleep(1.5)  # past the journal's flush of each second
                game.send_signal(sig)
                self.assertEqual(game.wait(30), -sig)
                game.stdout.close()
                self.assertEqual(self.hidden(), [])
                lines = self.read(name).splitlines()
                self.assertTrue(lines and lines[0].startswith("velloquintarix journal"), lines[:1])
                self.assertTrue(any(line.startswith("wait ") for line in lines), "the keys of the game")

    def test_a_closed_terminal_ends_the_windowed_game_as_a_close_does(self):
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
        game = subprocess.Popen([GAME, "--data", DATA, "--mute", "--record", "window.vqj"], cwd=self.dir, env=env,
                                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        deadline = time.monotonic() + 30
        while not os.path.exists(self.path("window.vqj")) and time.monotonic() < deadline:
            time.sleep(0.1)
        time.sleep(1)
        game.send_signal(signal.SIGHUP)
        self.assertEqual(game.wait(30), 0, game.stderr.read())
        game.stderr.close()
        self.assertRegex(self.read("window.vqj").splitlines()[-1], r"^end 0 ")


LOG = """velloquintarix practice 1
program 1.0.0
player Ann
session 20261220-161502.250000
start 2026-12-20 16:15:02.250
1000 game 7 9 2 keys
1000 wave 1
1198 hit 2 10
2202 miss 2 3
33203 end left
33203 bye
"""


class Inputs(Folder):
    """What the report reads: every field within what a session can hold, the rest a bad line."""

    def test_a_line_past_what_a_session_holds_is_refused(self):
        day = 24 * 60 * 60 * 1000
        # name, the log, the line refused and why
        cases = [
            ("a player's name of a megabyte", LOG.replace("player Ann", "player " + "A" * 1000000), 3,
             'the header\'s "player" is longer than 500 bytes'),
            ("a time past a thousand days", LOG.replace("33203 end", f"{1000 * day + 1} end"), 10,
             r"an event begins with its time in ms, within 86400000000 ms"),
            ("pauses past a thousand days", LOG.replace("2202 miss", f"2202 pause {600 * day}\n2202 pause {400 * day + 1}\n2202 miss"), 10,
             r"the session's pauses come to more than 86400000000 ms"),
            ("a time that runs backwards", LOG.replace("2202 miss", "1100 miss"), 9,
             r"an event's time is before the time of the event before it"),
            ("a second of 60", LOG.replace("16:15:02.250", "16:15:60.250"), 5,
             r"the start is a date and a time of day: YYYY-MM-DD HH:MM:SS\.mmm"),
        ]
        for name, log, line, why in cases:
            with self.subTest(name):
                self.write("bad.practice", log)
                run = self.run_game("--report", "bad.practice", TWO_PLAYERS)
                self.assertEqual(run.returncode, 3, run.stderr)
                self.assertRegex(run.stderr.decode(),
                                 f"^velloquintarix: {re.escape(self.path('bad.practice'))}:{line}: {why} "
                                 r"\(left out of the report\)\n$")
                self.assertIn(b"2 sessions of 2 players from 1 file (1 file left out", run.stdout)
        with self.subTest("a whole log within the bounds"):
            self.write("good.practice", LOG.replace("2202 miss", f"2202 pause {999 * day}\n2202 miss"))
            run = self.run_game("--report", "good.practice")
            self.assertEqual(run.returncode, 0, run.stderr)

    def test_running_out_of_memory_is_one_line_never_an_abort(self):
        ldd = subprocess.run(["ldd", GAME], capture_output=True, text=True)
        if "libasan" in ldd.stdout:
            self.skipTest("the sanitizers reserve more memory than any limit leaves")
        # Many players' sessions, under limits from too small to read the file to enough for all of it.
        with open(self.path("many.practice"), "w", encoding="utf-8") as f:
            for i in range(120000):
                f.write(LOG.replace("player Ann", f"player P{i % 3000}").replace("session 2026", f"session {i}-2026"))
        for limit in range(100, 450, 50):
            with self.subTest(f"{limit} MB"):
                run = self.run_game("--report", "many.practice", stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                    prefix=["/bin/sh", "-c", f'ulimit -v {limit * 1024} && exec "$@"', "sh"])
                self.assertIn(run.returncode, (0, 1, 3), run.stderr)
                self.assertLessEqual(run.stderr.count(b"\n"), 1, run.stderr)
                self.assertRegex(run.stderr.decode(), r"^(velloquintarix: [^\n]*(out of memory|too large for the memory "
                                                      r"there is)\n)?$")

    def test_a_file_that_begins_as_neither_log_nor_journal_is_read_no_further(self):
        # An endless device: its first bytes already say what it is not.
        run = self.run_game("--report", "/dev/zero")
        self.assertEqual(run.returncode, 3)
        self.assertEqual(run.stderr.decode(), "velloquintarix: /dev/zero:1: a byte that no journal line holds "
                                              "(binary data?) (left out of the report)\n")

    def test_a_player_name_longer_than_a_log_holds_is_refused_at_once(self):
        run = self.run_game("--report", "--player", "x" * 501)
        self.assertEqual(run.returncode, 2)
        self.assertEqual(run.stderr.decode(), "velloquintarix: --player takes a name of at most 500 bytes "
                                              "(velloquintarix --help lists the options)\n")


class ReadOnce(Folder):
    """What cannot be read twice (a pipe, the standard input, a named FIFO) is read once, and reported."""

    def report_of(self, run):
        self.assertEqual(run.returncode, 0, run.stderr)
        return run.stdout.decode().splitlines()[0]

    def test_a_pipe_is_reported_as_a_file_is(self):
        with open(TWO_PLAYERS, "rb") as f:
            log = f.read()
        whole = "Practice report: 2 sessions of 2 players from 1 file (1 saved twice, counted once)"
        # name, the report's files, its standard input, the report's first line
        cases = [
            ("the standard input", ["/dev/stdin"], log, whole),
            ("a pipe beside the same file", ["/dev/stdin", TWO_PLAYERS], log,
             "Practice report: 2 sessions of 2 players from 2 files (4 saved twice, counted once)"),
        ]
        for name, files, stdin, first in cases:
            with self.subTest(name):
                self.assertEqual(self.report_of(self.run_game("--report", *files, stdin=stdin)), first)
        with self.subTest("a shell's pipe of a file"):
            run = subprocess.run(["/bin/bash", "-c", 'exec "$1" --data "$2" --report <(cat "$3")', "sh", GAME, DATA,
                                  TWO_PLAYERS], cwd=self.dir, capture_output=True, timeout=120)
            self.assertEqual(self.report_of(run), whole)

    def test_a_named_fifo_is_read_once_and_does_not_hang(self):
        fifo = self.path("log.fifo")
        os.mkfifo(fifo)
        game = subprocess.Popen([GAME, "--data", DATA, "--report", fifo], cwd=self.dir, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE)
        with open(fifo, "wb") as writer, open(TWO_PLAYERS, "rb") as f:
            writer.write(f.read())
        try:
            out, err = game.communicate(timeout=60)
        except subprocess.TimeoutExpired:
            game.kill()
            game.communicate()
            self.fail("the report waits for the FIFO to be written twice")
        self.assertEqual(game.returncode, 0, err)
        self.assertTrue(out.startswith(b"Practice report: 2 sessions of 2 players from 1 file"), out[:100])


class KeptFolders(Folder):
    """The report of the kept practice reads every player's folder, or says which it cannot."""

    def test_a_folder_that_cannot_be_read_is_said_and_fails_the_run(self):
        home = self.path("home")
        env = dict(os.environ, XDG_DATA_HOME=home)
        for player in ("Ann", "Bo"):
            run = self.run_game("--headless", "--script", "-", "--keep-practice", "--player", player, stdin=SCRIPT.encode(),
                                env=env)
            self.assertEqual(run.returncode, 0, run.stderr)
        root = os.path.join(home, "velloquintarix")
        bo = os.path.join(root, "Bo")
        # locked, options, status, standard error whole, a report of
        cases = [
            ("a player's folder", bo, [], 3,
             f"velloquintarix: {bo}: cannot read the player's folder: Permission denied \\(left out of the report\\)\n",
             "1 session of 1 player"),
            ("the player asked for", bo, ["--player", "Bo"], 1,
             f"velloquintarix: {bo}: cannot read the player's folder: Permission denied\n", None),
            ("the folder of all players", root, [], 1,
             f"velloquintarix: {root}: cannot read the kept practice: Permission denied\n", None),
        ]
        for name, locked, options, status, err, report in cases:
            with self.subTest(name):
                os.chmod(locked, 0)
                run = self.run_game("--report", *options, env=env, prefix=without_override([]))
                os.chmod(locked, 0o700)
                self.assertEqual(run.returncode, status, run.stderr)
                self.assertEqual(run.stderr.decode(), err.replace("\\(", "(").replace("\\)", ")"))
                if report:
                    self.assertIn(report, run.stdout.decode())
                else:
                    self.assertEqual(run.stdout, b"")


if __name__ == "__main__":
    if not os.path.exists(GAME):
        print(f"No game at {GAME}", file=sys.stderr)
        sys.exit(77)
    unittest.main()
