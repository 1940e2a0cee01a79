"""Practice kept by the desktop game: a session killed mid-game, two games at
once, a full disk, and the bare game keeping nothing.

VQ_GAME names the game binary and VQ_DATA its data folder. The game runs
headless on scripts, in virtual time, with XDG_DATA_HOME in a fresh folder."""

import glob
import os
import signal
import subprocess
import sys
import tempfile
import time
import unittest

GAME = os.environ.get("VQ_GAME", "build/velloquintarix")
DATA = os.environ.get("VQ_DATA", "build/data")


def playing_script(seconds):
    """A game played for that long: each second a move, an answer and a shot."""
    lines = ["wait 1", "key space", "wait 0.2"]
    for second in range(seconds):
        lines += [f"key {'l' if second % 4 < 2 else 'j'}", "wait 0.1", f"type {second % 19}", "key space",
                  "wait 0.9"]
    return lines


def log_lines(path):
    with open(path, encoding="utf-8") as f:
        return f.read().splitlines()


def but_the_id(lines):
    """The lines of a log but its session's id: every session has an id of its own."""
    return [line for line in lines if not line.startswith("session ")]


def event_ms(line):
    """The time of an event line, None for a header line."""
    word = line.split(" ", 1)[0]
    return int(word) if word.isdigit() else None


class KeptPractice(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.data_home = self.folder.name

    def tearDown(self):
        self.folder.cleanup()

    def environment(self, data_home=None):
        return dict(os.environ, XDG_DATA_HOME=data_home or self.data_home)

    def command(self, *options, seed=1):
        return [GAME, "--headless", "--data", DATA, "--seed", str(seed), *options, "--script", "-"]

    def run_game(self, lines, *options, data_home=None, seed=1):
        run = subprocess.run(self.command(*options, seed=seed), input="\n".join(lines) + "\n", capture_output=True, text=True,
                             env=self.environment(data_home), timeout=120)
        self.assertEqual(run.returncode, 0, run.stderr)
        return run

    def sessions(self, player, data_home=None):
        return sorted(glob.glob(os.path.join(data_home or self.data_home, "velloquintarix", player, "*.vqp")))

    def test_the_bare_game_keeps_nothing(self):
        self.run_game(playing_script(3))
        self.assertEqual(os.listdir(self.data_home), [])

    def test_a_session_is_kept_for_its_player_under_a_safe_name(self):
        self.run_game(playing_script(3), "--keep-practice", "--player", "../Zoë/x")
        [session] = self.sessions("%2E%2E%2FZoë%2Fx")
        lines = log_lines(session)
        self.assertIn("player ../Zoë/x", lines)
        self.assertTrue(lines[-1].endswith(" bye"), lines[-1])
        self.assertTrue(any(" miss " in line or " hit " in line for line in lines))
        self.assertEqual(os.stat(session).st_mode & 0o777, 0o600)

    def test_the_report_without_files_reads_the_kept_sessions_of_a_player_from_a_date(self):
        self.run_game(playing_script(3), "--keep-practice", "--player", "Ann")
        # Another seed: headless runs all start at 09:00 of virtual time, and a
        # session is known by its start and its seed.
        self.run_game(playing_script(3), "--keep-practice", "--player", "Bo", seed=2)
        report = subprocess.run([GAME, "--report", "--data", DATA], capture_output=True, text=True,
                                env=self.environment(), timeout=60)
        self.assertEqual(report.returncode, 0, report.stderr)
        self.assertIn("2 sessions of 2 players from 2 files", report.stdout)
        ann = subprocess.run([GAME, "--report", "--player", "Ann", "--since", time.strftime("%Y-%m-%d"),
                              "--data", DATA], capture_output=True, text=True, env=self.environment(), timeout=60)
        self.assertIn("1 session of 1 player from 1 file", ann.stdout, ann.stderr)
        # A window with no session of its own still reports the sums as the history left them.
        window = subprocess.run([GAME, "--report", "--since", "2999-01-01", "--until", "2999-01-31", "--data", DATA],
                                capture_output=True, text=True, env=self.environment(), timeout=60)
        self.assertEqual(window.returncode, 0, window.stderr)
        later = subprocess.run([GAME, "--report", "--since", "2999-01-01", "--only-window", "--data", DATA],
                               capture_output=True, text=True, env=self.environment(), timeout=60)
        self.assertEqual(later.returncode, 1)
        self.assertRegex(later.stderr, r"^velloquintarix: no practice kept in .*velloquintarix since 2999-01-01 ")

    def test_a_killed_game_keeps_all_but_its_last_second_and_earlier_sessions_stay_whole(self):
        self.run_game(playing_script(5), "--keep-practice", "--player", "Ann")
        [earlier] = self.sessions("Ann")
        with open(earlier, "rb") as f:
            earlier_bytes = f.read()

        # The whole session as it would be kept if the program lived on.
        whole_home = os.path.join(self.data_home, "whole")
        played = playing_script(40)
        self.run_game(played, "--keep-practice", "--player", "Ann", data_home=whole_home)
        [whole] = self.sessions("Ann", whole_home)
        whole_lines = log_lines(whole)

        # Killed at the dump after 40 seconds of play: the dumps that follow
        # at the same moment fill the pipe nobody reads, so the game stands there.
        game = subprocess.Popen(self.command("--keep-practice", "--player", "Ann"), stdin=subprocess.PIPE,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=self.environment())
        game.stdin.write(("\n".join(played + ["dump"] * 3000) + "\n").encode())
        game.stdin.close()
        game.stdout.readline()
        time.sleep(0.5)
        game.send_signal(signal.SIGKILL)
        self.assertEqual(game.wait(30), -signal.SIGKILL, "killed while it played")
        game.stdout.close()
        game.stderr.close()

        killed = [path for path in self.sessions("Ann") if path != earlier]
        self.assertEqual(len(killed), 1)
        killed_lines = log_lines(killed[0])
        self.assertFalse(killed_lines[-1].endswith(" bye"), "the program never came to its end")
        self.assertEqual(but_the_id(killed_lines), but_the_id(whole_lines)[:len(killed_lines) - 1],
                         "the kept lines are the session's own")
        killed_at = max(event_ms(line) or 0 for line in whole_lines if not line.endswith(" bye"))
        kept_up_to = max(event_ms(line) or 0 for line in killed_lines)
        self.assertGreaterEqual(kept_up_to, killed_at - 1000, "no more than the last second is lost")
        with open(earlier, "rb") as f:
            self.assertEqual(f.read(), earlier_bytes, "the session before is untouched")

    def test_two_games_at_once_keep_two_sessions(self):
        script = ("\n".join(playing_script(20)) + "\n").encode()
        games = [subprocess.Popen(self.command("--keep-practice", "--player", "Bo"), stdin=subprocess.PIPE,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=self.environment())
                 for _ in range(2)]
        for game in games:
            game.stdin.write(script)
            game.stdin.close()
        for game in games:
            self.assertEqual(game.wait(120), 0, game.stderr.read())
            game.stderr.close()
        sessions = self.sessions("Bo")
        self.assertEqual(len(sessions), 2)
        first, second = (log_lines(path) for path in sessions)
        self.assertEqual(but_the_id(first), but_the_id(second), "the same script kept whole twice")
        self.assertNotEqual(first, second, "two sessions, each with an id of its own")
        self.assertTrue(first[-1].endswith(" bye"))

    def test_a_full_disk_is_said_once_and_the_game_goes_on(self):
        script = playing_script(30) + ["dump"]
        run = subprocess.run(["/bin/sh", "-c", 'ulimit -f 2 && exec "$@"', "sh",
                              *self.command("--keep-practice", "--player", "Cy")],
                             input="\n".join(script) + "\n", capture_output=True, text=True,
                             env=self.environment(), timeout=120)
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertIn("screen=play", run.stdout, "the game went on to the end of the script")
        [line] = run.stderr.splitlines()
        self.assertRegex(line, r"^velloquintarix: .*/velloquintarix/Cy/[-0-9]+\.vqp: cannot keep the practice "
                               r"session \(File too large\); the game goes on without keeping it$")

    def test_a_session_with_nothing_kept_leaves_nothing_for_the_report(self):
        # what, script, shell limits
        cases = [
            ("a game opened and closed without playing", ["wait 3"], ""),
            ("a disk full from the session's start", playing_script(3), "ulimit -f 0 && "),
        ]
        for name, script, limits in cases:
            with self.subTest(name):
                home = tempfile.mkdtemp(dir=self.data_home)
                run = subprocess.run(["/bin/sh", "-c", limits + 'exec "$@"', "sh",
                                      *self.command("--keep-practice", "--player", "Di")],
                                     input="\n".join(script) + "\n", capture_output=True, text=True,
                                     env=self.environment(home), timeout=120)
                self.assertEqual(run.returncode, 0, run.stderr)
                self.assertEqual(self.sessions("Di", home), [])
                report = subprocess.run([GAME, "--report", "--data", DATA], capture_output=True, text=True,
                                        env=self.environment(home), timeout=60)
                self.assertEqual(report.returncode, 1, report.stderr)
                self.assertRegex(report.stderr, r"^velloquintarix: no practice kept in ")


if __name__ == "__main__":
    if not os.path.exists(GAME):
        print(f"No game at {GAME}", file=sys.stderr)
        sys.exit(77)
    unittest.main()
