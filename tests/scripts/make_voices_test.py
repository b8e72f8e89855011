#!/usr/bin/env python3
"""The pronunciation table of scripts/make-voices and its check, on small fixtures and on the
shipped content; and make-voices itself on a one-row master. Needs espeak-ng and SoX with its
Vorbis format (scripts/deps installs them)."""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
sys.path.insert(0, os.path.join(ROOT, "scripts", "voices"))
import pronounce  # noqa: E402

MASTER = os.path.join(ROOT, "assets", "master", "game_master.json")


def row(word, text, phonemes, reason="why", line=1):
    return pronounce.Row(word, text, phonemes, reason, line)


def master(*rows):
    """A master of one practice and one exam row per (word, practice sentence, exam sentence)."""
    questions = [{"Id": i, "SoundPath": f"q{i:03}", "Question_Eng": q, "QuestionTarget": w}
                 for i, (w, q, _) in enumerate(rows, 1)]
    exams = [{"Id": i, "SoundPath": f"e{i:03}", "Question_Eng_2": e, "ExamTrueAnswer": w, "ListeningSE": f"l{i:03}"}
             for i, (w, _, e) in enumerate(rows, 1)]
    return {"QuestionList": questions, "ExamList": exams}


class Table(unittest.TestCase):
    def test_applies_whole_words_and_prefers_the_row_of_the_very_text(self):
        rows = [row("lives", "My cousin lives in Osaka.", "l'Ivz"), row("close", "*", "kl'oUz"),
                row("close", "The plan came under close scrutiny.", "kl'oUs")]
        cases = [
            ("My cousin lives in Osaka.", "My cousin [[l'Ivz]] in Osaka."),
            ("Cats have nine lives.", "Cats have nine lives."),  # another sentence keeps espeak-ng's reading
            ("Please Close the door, close it!", "Please [[kl'oUz]] the door, [[kl'oUz]] it!"),
            ("The plan came under close scrutiny.", "The plan came under [[kl'oUs]] scrutiny."),
            ("It closes at six; disclose it.", "It closes at six; disclose it."),
        ]
        for text, spoken in cases:
            self.assertEqual(pronounce.apply(text, rows), spoken, text)

    def test_refuses_malformed_rows(self):
        with tempfile.NamedTemporaryFile("w", suffix=".tsv", delete=False, encoding="utf-8") as f:
            f.write("# comment\nword\ttext\tphonemes\treason\n"
                    "close\t*\tkl'oUz\tthe verb\n"
                    "close\t*\tkl'oUz\tgiven twice\n"
                    "lives\t*\tlIvz\tno stress mark\n"
                    "two words\t*\tt'u:\tnot one word\n"
                    "read\t*\tr'Ed\n")
        self.addCleanup(os.unlink, f.name)
        rows, problems = pronounce.load_table(f.name)
        self.assertEqual([(r.word, r.line) for r in rows], [("close", 3)])
        self.assertEqual([p.split(":")[0].split()[-1] for p in problems], ["4", "5", "6", "7"], problems)


def setUpModule():
    done = subprocess.run(["sox", "--help-format", "vorbis"], capture_output=True, text=True) \
        if shutil.which("sox") else None
    if not shutil.which("espeak-ng") or not done or "Format: vorbis" not in done.stdout + done.stderr:
        raise RuntimeError("needs espeak-ng and SoX with its Vorbis format: run scripts/deps")


class Check(unittest.TestCase):
    FIXTURE = master(("misanthrope", "The old writer was a lonely misanthrope.", "He lived like a misanthrope."),
                     ("window", "Please open the window.", "A bird is by the window."),
                     ("malleable", "Gold is a soft and malleable metal.", "Clay is malleable when it is wet."))
    DICTIONARY = {"misanthrope": ["101"], "window": ["10"], "malleable": ["1000"]}

    def test_a_word_that_disagrees_with_the_dictionary_must_stand_in_the_table(self):
        problems = pronounce.check(self.FIXTURE, [], self.DICTIONARY)
        # espeak-ng stresses "misanthrope" on its second syllable and says "malleable" in three.
        self.assertEqual(sorted(p.split(":")[0] for p in problems), ["malleable", "misanthrope"], problems)
        rows = [row("misanthrope", "*", "m'Is@nTr,oUp"), row("malleable", "*", "m'ali@b@L")]
        self.assertEqual(pronounce.check(self.FIXTURE, rows, self.DICTIONARY), [])

    def test_a_word_missing_from_the_dictionary_and_a_row_no_clip_uses_are_reported(self):
        problems = pronounce.check(self.FIXTURE, [row("misanthrope", "*", "m'Is@nTr,oUp"),
                                                  row("malleable", "*", "m'ali@b@L"),
                                                  row("close", "Please close the window.", "kl'oUz", line=9)],
                                   {"misanthrope": ["101"], "malleable": ["1000"]})
        self.assertEqual(len(problems), 2, problems)
        self.assertIn("line 9: close is not said in the text 'Please close the window.'", problems[0])
        self.assertTrue(problems[1].startswith("window: not in the dictionary"), problems[1])

    def test_stress_patterns_of_espeak_ng(self):
        cases = {"window": "10", "permit": "10", "[[p3m'It]]": "01", "misanthrope": "010", "[[m'Is@nTr,oUp]]": "100",
                 "obvious": "100", "quiet": "10", "experience": "0100"}
        for text, pattern in cases.items():
            self.assertEqual(pronounce.stress_pattern(pronounce.espeak_phonemes_one(text)), pattern, text)

    def test_the_shipped_content_passes_and_speaks_the_table(self):
        rows, problems = pronounce.load_table()
        self.assertEqual(problems, [])
        shipped = pronounce.load_master(MASTER)
        self.assertEqual(pronounce.check(shipped, rows, pronounce.load_dictionary()), [])
        # Every row's phonemes are what espeak-ng says for that word in each clip it applies to.
        for row_ in rows:
            for _, _, text, _ in pronounce.clips(shipped):
                if row_.applies_to(text) and pronounce.says(text, row_.word):
                    said = subprocess.run(["espeak-ng", "-v", "en-us", "-q", "-x", pronounce.apply(text, rows)],
                                          capture_output=True, text=True, check=True).stdout
                    self.assertIn(row_.phonemes.replace("_", ""), said.replace("_", ""), text)


class MakeVoices(unittest.TestCase):
    def test_speaks_each_clip_with_its_peak_below_minus_one_dbfs(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "master.json")
            with open(path, "w", encoding="utf-8") as f:
                json.dump(master(("window", "Please CLOSE the WINDOW NOW!", "A bird is by the window.")), f)
            table = os.path.join(folder, "table.tsv")
            with open(table, "w", encoding="utf-8") as f:
                f.write("word\ttext\tphonemes\treason\n")
            done = subprocess.run([os.path.join(ROOT, "scripts", "make-voices"), "--master", path, "--out", folder,
                                   "--table", table], capture_output=True, text=True, env=dict(os.environ, JOBS="2"))
            self.assertEqual(done.returncode, 0, done.stderr)
            for name in ("q001", "e001", "l001"):
                stat = subprocess.run(["sox", os.path.join(folder, name + ".ogg"), "-n", "stat"],
                                      capture_output=True, text=True).stderr
                values = dict(line.split(":", 1) for line in stat.splitlines() if ":" in line)
                peak = max(float(values["Maximum amplitude"]), -float(values["Minimum amplitude"]))
                self.assertLessEqual(peak, 10 ** (-1 / 20), name)
                self.assertGreater(peak, 10 ** (-3 / 20), f"{name} is brought to its peak, not left quiet")


if __name__ == "__main__":
    unittest.main()
