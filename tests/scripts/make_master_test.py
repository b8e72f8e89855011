#!/usr/bin/env python3
"""scripts/make-master on small content folders (what it joins, what it refuses), and the shipped content."""
import copy
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "make-master")
JAPANESE_BLANK = "（　　　）"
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


def mecab(lines):
    """MeCab's tokens of each line: (surface, [part of speech, sub 1-3, conjugation type, form, base, ...])."""
    if not shutil.which("mecab"):
        raise AssertionError("mecab is not installed: run scripts/deps")
    out = subprocess.run(["mecab"], input="".join(line + "\n" for line in lines), capture_output=True, text=True,
                         check=True).stdout
    parsed, tokens = [], []
    for line in out.split("\n"):
        if line == "EOS":
            parsed.append(tokens)
            tokens = []
        elif line:
            surface, features = line.split("\t", 1)
            tokens.append((surface, features.split(",")))
    return parsed


def choice_form(token, choice):
    """The grammatical form in which a Japanese choice ends, from its last token."""
    surface, f = token
    pos, form, base = f[0], f[5], f[6]
    if pos == "連体詞" or (choice.endswith(("な", "の")) and pos in ("助詞", "助動詞", "名詞")):
        return "attributive"
    if pos == "名詞" or (pos == "動詞" and form.startswith("連用")):
        return "noun"
    if (pos == "形容詞" or (pos == "助動詞" and base in ("ない", "らしい", "たい"))) and form == "基本形":
        return "i-adjective"
    if (pos == "動詞" or (pos == "助動詞" and base == "た")) and form == "基本形":
        return "verb"
    if pos == "助動詞" and base in ("です", "ます"):
        return "polite predicate"
    if pos == "副詞" or (pos == "助詞" and base in ("て", "で", "に", "ほど", "だけ", "まで", "くらい")):
        return "adverbial"
    return f"{pos} {base} {form}"


MODIFIERS = {"attributive", "i-adjective", "verb"}
CONTENT_WORDS = ("名詞", "動詞", "形容詞", "副詞", "連体詞", "接頭詞")


def wrong_japanese_forms(rows):
    """(Id, choice, its form, the answer's form) for each Japanese choice that the blank's grammar rules out.

    Each choice is read in the sentence filled in with it. A choice must end in the answer's form; before a
    noun any modifier fits (な, の, an adjective or a verb's plain form), and before a verb any adverbial does.
    """
    sentences, spans, choices = [], [], []
    for row in rows:
        before, after = row["Question_Trans_2"].split(JAPANESE_BLANK, 1)
        for choice in (row["Answer1_2"], row["Answer2_2"], row["Answer3_2"]):
            sentences.append(before + choice + after)
            spans.append((len(before), len(before) + len(choice)))
            choices.append(choice)
    alone = dict(zip(sorted(set(choices)), mecab(sorted(set(choices)))))
    found = []
    for i, tokens in enumerate(mecab(sentences)):
        start, end = spans[i]
        inside, following, at = [], None, 0
        for token in tokens:
            if at < end and at + len(token[0]) > start:
                inside.append((at, token))
            elif at >= end and following is None:
                following = token
            at += len(token[0])
        # A token across the blank's edge: read the choice on its own.
        if not inside or inside[0][0] != start or inside[-1][0] + len(inside[-1][1][0]) != end:
            inside = [(0, alone[choices[i]][-1])]
        following_pos = following[1][0] if following else ""
        form = choice_form(inside[-1][1], choices[i])
        if i % 3 == 0:
            answer, answer_next = form, following_pos
            continue
        row = rows[i // 3]
        if form == answer:
            continue
        if answer_next in CONTENT_WORDS and answer in MODIFIERS and form in MODIFIERS:
            continue
        if answer_next in ("動詞", "形容詞", "副詞") and {answer, form} <= {"adverbial", "noun"}:
            continue
        found.append((row["Id"], choices[i], form, answer))
    return found


# Counted numbers are written in Arabic digits; these words keep their kanji.
COUNTERS = "時間|週間|か月|時|分|月|日|人|歳|年|個|枚|杯|回|階|番目|等賞|つ|匹|冊|本|台|通り"
KANJI_COUNT = re.compile(f"[一二三四五六七八九十百千]+(?:{COUNTERS})")
KANJI_WORDS = ("一時的", "一人旅", "一人一人", "一人ひとり", "一日中", "一晩中", "二つ返事", "一つ一つ", "十分")
# Spelling chosen for words written two ways, and words to avoid.
SPELLINGS = {"かさ": "傘", "いっしょ": "一緒", "喧嘩": "けんか", "賞賛": "称賛", "褒める": "ほめる", "性癖": "傾向 or 性向"}
ENGLISH_FIELDS = {"Question_Eng", "Question_Eng_2", "BlockSplit", "ExamAnswer1", "ExamAnswer2", "ExamAnswer3",
                  "ExamTrueAnswer", "QuestionTarget", "Result_Eng", "ImagePath", "SoundPath", "ListeningSE",
                  "Pickup", "BlockPickup"}
EXPLANATIONS = ("Comment", "Result_Answer1", "Result_Answer2", "Result_Answer3")
# Pictograms that the emoji font draws as a grey box.
UNDRAWN_EMOJI = ("👪", "👨\u200d👩", "👩\u200d👩", "👨\u200d👨")


def japanese_texts(rows):
    for row in rows:
        for field, value in row.items():
            if field not in ENGLISH_FIELDS and isinstance(value, str):
                yield row, field, value


def style_faults(rows):
    """Texts against the style of the Japanese: brackets, numerals, spellings."""
    faults = []
    texts = list(japanese_texts(rows))
    for row, field, value in texts:
        if field in EXPLANATIONS and re.search(r"[()]", value):
            faults.append((row["Id"], field, "ASCII bracket"))
        for match in KANJI_COUNT.finditer(value):
            kept = any(word.start() <= match.start() < word.end() for kanji in KANJI_WORDS
                       for word in re.finditer(kanji, value))
            if not kept:
                faults.append((row["Id"], field, f"kanji numeral {match.group()}"))
    # Spellings by MeCab's words, so that かさ inside かさばる or 動かさない is not one.
    for (row, field, _), tokens in zip(texts, mecab([value for _, _, value in texts])):
        for surface, features in tokens:
            for avoided, chosen in SPELLINGS.items():
                if avoided in (surface, features[6]):
                    faults.append((row["Id"], field, f"{surface}: write {chosen}"))
    return faults


def plain_statements(rows):
    """Exam translations that end in the plain form (a spoken line with よ or ね, or a request, may)."""
    found = []
    for row, tokens in zip(rows, mecab([row["Question_Trans"] for row in rows])):
        words = [t for t in tokens if t[1][0] != "記号"]
        if words and words[-1][1][0] == "助詞" and words[-1][1][1] == "終助詞":
            continue
        tail = words[-3:]
        polite = any(f[6] in ("です", "ます") for _, f in tail) or words[-1][0] in ("ください", "なさい")
        request = words[-1][1][1] == "接続助詞" and words[-1][0] in ("て", "で")
        if not polite and not request:
            found.append((row["Id"], row["Question_Trans"]))
    return found


class ShippedContent(unittest.TestCase):
    """The rows in assets/content/, read as a teacher would: grammar of the choices and one style."""

    @classmethod
    def setUpClass(cls):
        content = os.path.join(os.path.dirname(SCRIPT), "..", "assets", "content")
        cls.questions, cls.exams, cls.pictures = [], [], {}
        for name in sorted(os.listdir(content)):
            if name.startswith("grades-"):
                with open(os.path.join(content, name), encoding="utf-8") as f:
                    fragment = json.load(f)
                cls.questions += fragment["QuestionList"]
                cls.exams += fragment["ExamList"]
                cls.pictures.update(fragment["Pictures"])

    def test_every_japanese_choice_fits_the_blank_in_the_answers_form(self):
        self.assertEqual(wrong_japanese_forms(self.exams), [])

    def test_the_form_check_sees_a_choice_the_blank_rules_out(self):
        def row(sentence, answer, *wrong):
            return {"Id": 1, "Question_Trans_2": sentence, "Answer1_2": answer, "Answer2_2": wrong[0],
                    "Answer3_2": wrong[1]}
        cases = [
            ("na-adjective before です after an i-adjective", row("隣人はとても（　　　）です。", "うるさい", "静かな", "やさしい"), ["静かな"]),
            ("te-form after a verb", row("私たちはチームを（　　　）。", "誇りに思う", "怖がって", "信頼する"), ["怖がって"]),
            ("any modifier before a noun", row("（　　　）少年は眠りました。", "疲れた", "病気の", "小さな"), []),
            ("adverbials before a verb", row("彼は（　　　）引き受けました。", "二つ返事で", "しぶしぶ", "腹を立てて"), []),
        ]
        for what, exam, wrong in cases:
            with self.subTest(what):
                self.assertEqual([choice for _, choice, _, _ in wrong_japanese_forms([exam])], wrong)

    def test_japanese_is_written_in_one_style(self):
        self.assertEqual(style_faults(self.questions + self.exams), [])

    def test_the_style_check_sees_each_kind_of_fault(self):
        rows = [{"Id": 1, "Comment": "quite(かなり)と区別します。", "Question_Trans": "彼は五時間、一時的に一人旅をしました。",
                 "Result_Trans": "かさを忘れないで、いっしょに行こう。荷物がかさばる。彼は心を動かさない。"}]
        self.assertEqual([fault for _, _, fault in style_faults(rows)],
                         ["ASCII bracket", "kanji numeral 五時間", "かさ: write 傘", "いっしょ: write 一緒"])

    def test_exam_translations_are_polite(self):
        self.assertEqual(plain_statements(self.exams), [])
        rows = [{"Id": n, "Question_Trans": text} for n, text in enumerate(
            ["花は香りでハチを引きつける。", "難しかったです。", "やめてください。", "ずっと覚えているよ。", "気をつけて。"])]
        self.assertEqual([n for n, _ in plain_statements(rows)], [0])

    def test_a_question_is_translated_as_a_question(self):
        for row in self.questions + self.exams:
            for english, japanese in (("Question_Eng", "Question_Trans"), ("Result_Eng", "Result_Trans")):
                if english in row:
                    with self.subTest(id=row["Id"], field=japanese):
                        self.assertEqual(row[english].endswith("?"), row[japanese].endswith("？"), row[japanese])

    def test_no_two_exams_share_a_sentence(self):
        for field in ("Question_Eng_2", "Question_Trans"):
            seen = {}
            for row in self.exams:
                with self.subTest(id=row["Id"], field=field):
                    self.assertNotIn(row[field], seen, f"also Id {seen.get(row[field])}")
                seen[row[field]] = row["Id"]

    def test_no_picture_uses_a_pictogram_the_font_cannot_draw(self):
        for name, emoji in self.pictures.items():
            for undrawn in UNDRAWN_EMOJI:
                self.assertNotIn(undrawn, emoji, name)


if __name__ == "__main__":
    unittest.main()
