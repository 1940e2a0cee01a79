"""How long an answer's keys take after the first one, on played sessions.

  python3 bench/answer_keys.py [--build build]

Records each whole-game script of the tests (tests/app/scripts/, and the
keyboard session of tests/formats/) as a journal, adds every journal kept in
the repository, and replays them all with vq_answer_keys, which times each
shot fired in keyboard mode: from standing under the ship to the first answer
key, and from that key to the shot. The default limit of recall is the
fact-fluency tools' 3 s from question to answer less the time the rest of an
answer takes after its first key (docs/PRACTICE.md says how it was set)."""

import argparse
import pathlib
import subprocess
import sys
import tempfile

parser = argparse.ArgumentParser()
parser.add_argument("--build", default="build")
args = parser.parse_args()
root = pathlib.Path(__file__).resolve().parent.parent
build = pathlib.Path(args.build)
game, keys, data = build / "velloquintarix", build / "bench" / "vq_answer_keys", build / "data"

with tempfile.TemporaryDirectory() as work:
    scripts = sorted((root / "tests/app/scripts").glob("*.txt")) + [root / "tests/formats/keys.txt"]
    journals = []
    for script in scripts:
        journal = pathlib.Path(work) / (script.stem + ".vqj")
        subprocess.run([str(game), "--headless", "--script", str(script), "--seed", "1", "--data", str(data),
                        "--record", str(journal)], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if journal.exists():
            journals.append(journal)
    kept = sorted(p for p in root.glob("tests/**/*.vqj")) + sorted(root.glob("fuzz/corpus/journal_reader/*.vqj"))
    print(f"{len(journals)} scripts played, {len(kept)} journals kept in the repository", flush=True)
    sys.exit(subprocess.run([str(keys), "--data", str(data)] + [str(j) for j in journals + kept]).returncode)
