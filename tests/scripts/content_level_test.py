#!/usr/bin/env python3
"""The shipped grades rise in difficulty, the battle asks only school words, and scripts/relevel
moves rows as the word order says."""
import importlib.machinery
import json
import os
import statistics
import subprocess
import sys
import tempfile
import types
import unittest

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
RELEVEL = os.path.join(ROOT, "scripts", "relevel")
MARK = "●"
# One block is five grades; a word may be at most this far above the median of the five grades
# round its own.
BLOCK = 5
MAX_ABOVE = 1.0
# A draw fills 5 choice slots, then 3 typing and 12 word-ordering slots, no id twice; these many
# marked rows let it finish even when every earlier slot took a marked row.
TYPING_NEEDED = 5 + 3
ORDERING_NEEDED = 8 + 12


def load_relevel():
    loader = importlib.machinery.SourceFileLoader("relevel", RELEVEL)
    module = types.ModuleType(loader.name)
    module.__file__ = RELEVEL
    loader.exec_module(module)
    return module


relevel = load_relevel()


def content_folder():
    return os.path.join(os.environ.get("LEXIQUOR_ASSETS") or os.path.join(ROOT, "assets"), "content")


def read_table(path):
    """The rows of a tab-separated file without its "#" lines."""
    with open(path, encoding="utf-8") as f:
        return [line.rstrip("\n").split("\t") for line in f if line.strip() and not line.startswith("#")]


def shipped_grades(content):
    """{grade: its practice rows' words, in id order} and the exam rows, from grade 100 down."""
    grades, exams = {}, []
    for _, _, name in relevel.grade_files(content):
        with open(os.path.join(content, name), encoding="utf-8") as f:
            data = json.load(f)
        for row in data["QuestionList"]:
            grades.setdefault(row["Level"], []).append(row["QuestionTarget"])
        exams += data["ExamList"]
    return grades, exams


def level_faults(grades, zipf, exceptions):
    """What keeps the grades from rising in difficulty: a block of five grades more common than
    the block before it, a word far more common than the grades round it, an exception that no
    longer stands out."""
    faults = []
    order = [grade for grade in sorted(grades, reverse=True)]
    blocks = [order[i:i + BLOCK] for i in range(0, len(order), BLOCK)]
    medians = [statistics.median(zipf[w] for g in block for w in grades[g]) for block in blocks]
    for before, after, block, prior in zip(medians, medians[1:], blocks[1:], blocks):
        if after > before:
            faults.append(f"grades {block[0]}-{block[-1]} (median Zipf {after:.2f}) are more common than "
                          f"grades {prior[0]}-{prior[-1]} before them ({before:.2f})")
    for at, grade in enumerate(order):
        start = min(max(at - BLOCK // 2, 0), max(len(order) - BLOCK, 0))
        window = order[start:start + BLOCK]
        for word in grades[grade]:
            others = [zipf[w] for g in window for w in grades[g] if w != word]
            above = zipf[word] - statistics.median(others)
            if above > MAX_ABOVE and word not in exceptions:
                faults.append(f"{word} (grade {grade}, Zipf {zipf[word]:.2f}) is {above:.2f} above the grades "
                              f"{window[0]}-{window[-1]} round it")
            if above <= MAX_ABOVE and word in exceptions:
                faults.append(f"{word} (grade {grade}) is listed as an exception but stands only {above:.2f} above "
                              f"the grades round it")
    return faults


class ShippedContent(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        content = content_folder()
        cls.grades, cls.exams = shipped_grades(content)
        cls.zipf = {word: float(value) for word, value, *_ in read_table(os.path.join(content, "word-frequencies.tsv"))}
        cls.exceptions = dict(read_table(os.path.join(content, "level-exceptions.tsv")))
        cls.order = relevel.read_order(os.path.join(content, "word-order.txt"))

    def test_every_word_and_exception_has_its_data(self):
        words = {word for five in self.grades.values() for word in five}
        self.assertEqual(sorted(words - set(self.zipf)), [], "missing from word-frequencies.tsv: run "
                                                            "scripts/make-word-frequencies")
        self.assertEqual(sorted(set(self.exceptions) - words), [], "exceptions that are no word of the course")
        for word, reason in self.exceptions.items():
            self.assertTrue(reason.strip(), f"exception {word} gives no reason")

    def test_grades_follow_the_word_order(self):
        self.assertEqual(self.grades, self.order, "run scripts/relevel after editing word-order.txt")

    def test_grades_rise_in_difficulty(self):
        self.assertEqual(level_faults(self.grades, self.zipf, self.exceptions), [])

    def test_battle_asks_only_school_words_and_has_enough_of_them(self):
        marked = [(row["Level"], mark) for row in self.exams for mark in relevel.MARKS if row[mark] == MARK]
        self.assertEqual([m for m in marked if m[0] < relevel.BATTLE_LOWEST_GRADE], [])
        self.assertGreaterEqual(sum(1 for _, mark in marked if mark == "Pickup"), TYPING_NEEDED)
        self.assertGreaterEqual(sum(1 for _, mark in marked if mark == "BlockPickup"), ORDERING_NEEDED)


class LevelCheck(unittest.TestCase):
    """level_faults on small courses of 15 grades."""

    def course(self, values):
        grades = {15 - i: [f"w{i}{k}" for k in range(5)] for i in range(15)}
        zipf = {f"w{i}{k}": value for i, value in enumerate(values) for k in range(5)}
        return grades, zipf

    def test_cases(self):
        rising = [6 - 0.2 * i for i in range(15)]
        step_back = rising[:5] + [v + 1.5 for v in rising[5:10]] + rising[10:]
        cases = [
            ("a rising course", rising, {}, {}, []),
            ("a block more common than the one before", step_back, {}, {},
             ["grades 10-6 (median Zipf 6.10) are more common than grades 15-11 before them (5.60)"]),
            ("a word far more common than its neighbours", rising, {"w72": 5.7}, {},
             ["w72 (grade 8, Zipf 5.70) is 1.10 above the grades 10-6 round it"]),
            ("at the very end", rising, {"w144": 4.7}, {},
             ["w144 (grade 1, Zipf 4.70) is 1.10 above the grades 5-1 round it"]),
            ("the same word listed as an exception", rising, {"w72": 5.7}, {"w72": "a reason"}, []),
            ("an exception that no longer stands out", rising, {}, {"w72": "a reason"},
             ["w72 (grade 8) is listed as an exception but stands only 0.00 above the grades round it"]),
        ]
        for what, values, changed, exceptions, faults in cases:
            with self.subTest(what):
                grades, zipf = self.course(values)
                zipf.update(changed)
                self.assertEqual(level_faults(grades, zipf, exceptions), faults)


def fixture_grade_file(high, low):
    """Grades high to low with one word each of w<id>; every row names its word in Question."""
    questions, exams, pictures = [], [], {}
    for grade in range(high, low - 1, -1):
        for place in range(5):
            row_id = 5 * (101 - grade) - 4 + place
            word = f"w{row_id:03}"
            questions.append({"Id": row_id, "Level": grade, "ImagePath": f"q{row_id:03}", "SoundPath": f"q{row_id:03}",
                              "Question": word, "QuestionTarget": word})
            exams.append({"Id": row_id, "Level": grade, "ImagePath": f"e{row_id:03}", "SoundPath": f"e{row_id:03}",
                          "Question": word, "ExamTrueAnswer": word, "Pickup": MARK, "BlockSplit": word,
                          "BlockPickup": MARK, "ListeningSE": f"l{row_id:03}"})
            pictures[f"q{row_id:03}"] = f"🍎{word}"
            pictures[f"e{row_id:03}"] = f"🍐{word}"
    return {"QuestionList": questions, "ExamList": exams, "BotList": [{"Id": 101 - high, "Rank": high}],
            "Pictures": pictures}


class Relevel(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        base = self.folder.name
        self.content, self.textures, self.voices = (os.path.join(base, n) for n in ("content", "textures", "se"))
        for folder in (self.content, self.textures, self.voices):
            os.mkdir(folder)
        for high, low in ((100, 51), (50, 1)):
            with open(os.path.join(self.content, f"grades-{high:03}-{low:03}.json"), "w", encoding="utf-8") as f:
                json.dump(fixture_grade_file(high, low), f, ensure_ascii=False, indent=2)
                f.write("\n")
        # Each generated file holds the name it was made under.
        for row_id in range(1, 501):
            for kind in "qe":
                self.write(self.textures, f"{kind}{row_id:03}.png", f"{kind}{row_id:03}")
            for kind in "qel":
                self.write(self.voices, f"{kind}{row_id:03}.ogg", f"{kind}{row_id:03}")
        # The first and the last word change places; grade 99 takes grade 40's words.
        self.grades = {grade: [f"w{5 * (101 - grade) - 4 + k:03}" for k in range(5)] for grade in range(100, 0, -1)}
        self.grades[100][0], self.grades[1][4] = "w500", "w001"
        self.grades[99], self.grades[40] = self.grades[40], self.grades[99]

    def tearDown(self):
        self.folder.cleanup()

    @staticmethod
    def write(folder, name, text):
        with open(os.path.join(folder, name), "w", encoding="utf-8") as f:
            f.write(text)

    def snapshot(self):
        found = {}
        for folder in (self.content, self.textures, self.voices):
            for name in sorted(os.listdir(folder)):
                with open(os.path.join(folder, name), encoding="utf-8") as f:
                    found[os.path.join(os.path.basename(folder), name)] = f.read()
        return found

    def run_script(self, lines):
        order = os.path.join(self.folder.name, "order.txt")
        self.write(self.folder.name, "order.txt", "# the order\n" + "\n".join(lines) + "\n")
        return subprocess.run([sys.executable, RELEVEL, "--order", order, "--content", self.content,
                               "--textures", self.textures, "--voices", self.voices], capture_output=True, text=True)

    def order_lines(self):
        return [f"{grade}: {' '.join(words)}  # grade {grade}" for grade, words in self.grades.items()]

    def rows(self, name):
        with open(os.path.join(self.content, name), encoding="utf-8") as f:
            return json.load(f)

    def test_moves_each_word_with_its_rows_pictures_and_voices(self):
        before = self.snapshot()
        done = self.run_script(self.order_lines())
        self.assertEqual(done.returncode, 0, done.stderr)
        high, low = self.rows("grades-100-051.json"), self.rows("grades-050-001.json")
        self.assertEqual(high["BotList"], [{"Id": 1, "Rank": 100}])
        first, last = high["QuestionList"][0], low["QuestionList"][-1]
        self.assertEqual((first["Id"], first["Level"], first["ImagePath"], first["SoundPath"], first["Question"]),
                         (1, 100, "q001", "q001", "w500"))
        self.assertEqual((last["Id"], last["Level"], last["QuestionTarget"]), (500, 1, "w001"))
        exam = high["ExamList"][5]  # grade 99's first exam, the word of id 301
        self.assertEqual((exam["Id"], exam["Level"], exam["ImagePath"], exam["SoundPath"], exam["ListeningSE"],
                          exam["Question"]), (6, 99, "e006", "e006", "l006", "w301"))
        self.assertEqual((exam["Pickup"], exam["BlockPickup"]), (MARK, MARK))
        self.assertEqual(high["Pictures"]["q001"], "🍎w500")
        self.assertEqual(list(high["Pictures"])[:4], ["q001", "e001", "q002", "e002"])
        self.assertEqual(low["Pictures"]["e301"], "🍐w006")
        # Grade 40 holds grade 99's words now and is below the battle's grades: no marks.
        moved_down = low["ExamList"][50]
        self.assertEqual((moved_down["Id"], moved_down["Question"], moved_down["Pickup"], moved_down["BlockPickup"]),
                         (301, "w006", "", ""))
        after = self.snapshot()
        for old, new in (("q500", "q001"), ("e001", "e500"), ("e006", "e301"), ("q301", "q006")):
            self.assertEqual(after[f"textures/{new}.png"], old)
        for old, new in (("l500", "l001"), ("q001", "q500"), ("e301", "e006"), ("l006", "l301")):
            self.assertEqual(after[f"se/{new}.ogg"], old)
        self.assertEqual(after["se/q250.ogg"], "q250")
        self.assertEqual(sorted(after), sorted(before))
        # The same order again changes nothing.
        done = self.run_script(self.order_lines())
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(self.snapshot(), after)

    def test_refuses_a_wrong_order_and_writes_nothing(self):
        def edited(edit):
            grades = {g: list(w) for g, w in self.grades.items()}
            edit(grades)
            return [f"{g}: {' '.join(w)}" for g, w in grades.items()]

        cases = [
            ("an unknown word", edited(lambda g: g[50].__setitem__(2, "wxyz")), "'wxyz' is in the order but no row"),
            ("a word left out and another twice", edited(lambda g: g[50].__setitem__(2, "w002")),
             "'w002' is given to grade 100 already"),
            ("a grade of four words", edited(lambda g: g[7].pop()), "expected 'GRADE: five words'"),
            ("a grade skipped", [line for line in self.order_lines() if not line.startswith("60:")],
             "grade 59 where grade 60 comes next"),
            ("the order stops early", self.order_lines()[:-1], "stops at grade 2"),
        ]
        before = self.snapshot()
        for what, lines, message in cases:
            with self.subTest(what):
                done = self.run_script(lines)
                self.assertNotEqual(done.returncode, 0)
                self.assertIn(message, done.stderr)
                self.assertEqual(self.snapshot(), before)


if __name__ == "__main__":
    unittest.main()
