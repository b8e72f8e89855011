#!/usr/bin/env python3
"""scripts/make-master on small content folders: what it joins, and what it refuses."""
import copy
import json
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "make-master")
COMMON = {"RankExpList": [{"Id": 1}], "GachaList": [], "GachaDetailList": [], "ItemList": []}


def grade_file(grade, first_id, bot_id):
    """One grade: five practice rows, five exam rows and one bot, ids from first_id."""
    ids = range(first_id, first_id + 5)
    questions = [{"Id": i, "Level": grade, "ImagePath": f"q{i:03}"} for i in ids]
    exams = [{"Id": i, "Level": grade, "ImagePath": f"e{i:03}"} for i in ids]
    pictures = {row["ImagePath"]: "🍎" for row in questions + exams}
    return {"QuestionList": questions, "ExamList": exams, "BotList": [{"Id": bot_id, "Rank": grade}],
            "Pictures": pictures}


class MakeMaster(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.content = os.path.join(self.folder.name, "content")
        os.mkdir(self.content)
        self.master = os.path.join(self.folder.name, "game_master.json")
        self.pictures = os.path.join(self.folder.name, "pictures.json")
        self.files = {"common.json": COMMON, "grades-100-100.json": grade_file(100, 1, 1),
                      "grades-099-099.json": grade_file(99, 6, 2)}

    def tearDown(self):
        self.folder.cleanup()

    def run_script(self):
        for name, value in self.files.items():
            with open(os.path.join(self.content, name), "w", encoding="utf-8") as f:
                json.dump(value, f, ensure_ascii=False)
        return subprocess.run([sys.executable, SCRIPT, "--content", self.content, "--master", self.master,
                               "--pictures", self.pictures], capture_output=True, text=True)

    def test_joins_the_grade_files_from_grade_100_down(self):
        # Written out of order on purpose: the file names give the order.
        self.files = dict(reversed(list(self.files.items())))
        done = self.run_script()
        self.assertEqual(done.returncode, 0, done.stderr)
        with open(self.master, encoding="utf-8") as f:
            master = json.load(f)
        self.assertEqual(list(master), ["RankExpList", "QuestionList", "ExamList", "GachaList", "GachaDetailList",
                                        "ItemList", "BotList"])
        self.assertEqual([row["Id"] for row in master["QuestionList"]], list(range(1, 11)))
        self.assertEqual([row["Level"] for row in master["ExamList"]], [100] * 5 + [99] * 5)
        self.assertEqual([row["Rank"] for row in master["BotList"]], [100, 99])
        self.assertEqual(master["RankExpList"], COMMON["RankExpList"])
        with open(self.pictures, encoding="utf-8") as f:
            pictures = json.load(f)
        self.assertEqual(len(pictures), 20)
        self.assertEqual(list(pictures), sorted(pictures))

    def test_refuses_broken_content_and_writes_nothing(self):
        def shift_ids(rows, by):
            for row in rows:
                row["Id"] += by

        def change(name, edit):
            def apply(files):
                edit(files[name])
            return apply

        def rename(old, new):
            def apply(files):
                files[new] = files.pop(old)
            return apply

        cases = [
            ("an id gap between files", change("grades-099-099.json", lambda f: shift_ids(f["QuestionList"], 1)),
             "QuestionList Id 7 leaves a gap (expected Id 6)"),
            ("an id repeated", change("grades-099-099.json", lambda f: f["ExamList"][1].update(Id=6)),
             "ExamList Id 6 repeats or goes back (expected Id 7)"),
            ("a bot id gap", change("grades-099-099.json", lambda f: f["BotList"][0].update(Id=3)),
             "BotList Id 3 leaves a gap"),
            ("a level that is not its id's", change("grades-100-100.json", lambda f: f["QuestionList"][2].update(Level=99)),
             "QuestionList Id 3 has Level 99, expected 100"),
            ("a missing row of a level", change("grades-099-099.json", lambda f: f["ExamList"].pop()),
             "ExamList has 4 rows; grades 99 to 99 need 5"),
            ("a bot outside its file's grades", change("grades-099-099.json", lambda f: f["BotList"][0].update(Rank=100)),
             "BotList Id 2 has Rank 100, outside 99 to 99"),
            ("a picture missing", change("grades-100-100.json", lambda f: f["Pictures"].pop("e003")),
             "no pictograms in Pictures for ImagePath 'e003'"),
            ("a picture that is not text", change("grades-100-100.json", lambda f: f["Pictures"].update(q002=["🍎"])),
             "no pictograms in Pictures for ImagePath 'q002'"),
            ("a picture no row uses", change("grades-100-100.json", lambda f: f["Pictures"].update(x001="🍎")),
             "Pictures has 'x001', which no row of the file names"),
            ("grades left out", rename("grades-099-099.json", "grades-098-098.json"),
             "starts at grade 98, which leaves grades 99 to 99 out"),
            ("grades given twice", rename("grades-099-099.json", "grades-100-099.json"),
             "grades-100-099.json: starts at grade 100"),
            ("a list missing", change("grades-100-100.json", lambda f: f.pop("BotList")),
             "must hold exactly BotList, ExamList, Pictures, QuestionList"),
        ]
        pristine = copy.deepcopy(self.files)
        for what, edit, message in cases:
            with self.subTest(what):
                for stale in [self.master, self.pictures] + [os.path.join(self.content, n) for n in os.listdir(self.content)]:
                    if os.path.exists(stale):
                        os.remove(stale)
                self.files = copy.deepcopy(pristine)
                edit(self.files)
                done = self.run_script()
                self.assertNotEqual(done.returncode, 0)
                self.assertIn(message, done.stderr)
                self.assertFalse(os.path.exists(self.master))
                self.assertFalse(os.path.exists(self.pictures))


if __name__ == "__main__":
    unittest.main()
