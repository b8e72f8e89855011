#!/usr/bin/env python3
"""The text make-voices speaks, with the pronunciation table applied, and the check of that table.

  pronounce.py clips MASTER [NAME...]    one line per clip (only the named ones, if any): name,
                                         speed and text, tab-separated
  pronounce.py check MASTER              every target word agrees with the dictionary or stands
                                         in the table; every table row is still used
  pronounce.py dictionary MASTER CMUDICT rewrites dictionary.tsv from Festival's CMU dictionary
                                         (Debian's festlex-cmu) for the master's target words

The table (pronunciations.tsv, or the file $PRONUNCIATIONS names) is keyed by word and spoken text, never by row id, so that it
follows its sentences when rows move: word, text ("*" for every clip that says the word),
espeak-ng phonemes and the reason. The phonemes replace the word, as espeak-ng's [[...]] input.
"""
import collections
import json
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
TABLE = os.environ.get("PRONUNCIATIONS") or os.path.join(HERE, "pronunciations.tsv")
DICTIONARY = os.path.join(HERE, "dictionary.tsv")
SENTENCE_SPEED = 135
WORD_SPEED = 130
ANY_TEXT = "*"


class Row(collections.namedtuple("Row", "word text phonemes reason line")):
    def applies_to(self, text):
        return self.text == ANY_TEXT or self.text == text.strip()


def read_tsv(path):
    """(line number, fields) of each line that is neither blank nor a # comment."""
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if line.strip() and not line.startswith("#"):
                yield number, line.split("\t")


def load_table(path=TABLE):
    rows, problems, seen = [], [], set()
    for number, fields in read_tsv(path):
        where = f"{os.path.basename(path)} line {number}"
        if fields == ["word", "text", "phonemes", "reason"]:
            continue
        if len(fields) != 4 or not all(field.strip() for field in fields):
            problems.append(f"{where}: wants four non-empty columns: word, text, phonemes, reason")
            continue
        word, text, phonemes, reason = (field.strip() for field in fields)
        if not re.fullmatch(r"[A-Za-z'-]+", word):
            problems.append(f"{where}: {word!r} is not one word")
        elif "[" in phonemes or "]" in phonemes or "'" not in phonemes:
            problems.append(f"{where}: phonemes {phonemes!r} want a primary stress (') and no brackets")
        elif (word.lower(), text) in seen:
            problems.append(f"{where}: {word} in {text!r} is given twice")
        else:
            seen.add((word.lower(), text))
            rows.append(Row(word.lower(), text, phonemes, reason, number))
    return rows, problems


def word_pattern(word):
    return re.compile(r"(?<![A-Za-z'-])" + re.escape(word) + r"(?![A-Za-z'-])", re.IGNORECASE)


def says(text, word):
    return bool(word_pattern(word).search(text))


def apply(text, rows):
    """The text with each word the table gives for it replaced by its phonemes; a row for this
    very text wins over a row for every text."""
    chosen = {}
    for row in rows:
        if row.applies_to(text) and says(text, row.word):
            if row.word not in chosen or row.text != ANY_TEXT:
                chosen[row.word] = row
    for row in chosen.values():
        text = word_pattern(row.word).sub(lambda _: f"[[{row.phonemes}]]", text)
    return text


def load_master(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def clips(master):
    """(name, speed, text, row id) of every clip the master data names."""
    found = []
    for row in master.get("QuestionList", []):
        found.append((row.get("SoundPath", ""), SENTENCE_SPEED, row.get("Question_Eng", ""), row.get("Id")))
    for row in master.get("ExamList", []):
        found.append((row.get("SoundPath", ""), SENTENCE_SPEED, row.get("Question_Eng_2", ""), row.get("Id")))
        found.append((row.get("ListeningSE", ""), WORD_SPEED, row.get("ExamTrueAnswer", ""), row.get("Id")))
    return found


def target_words(master):
    words = {row.get("QuestionTarget", "") for row in master.get("QuestionList", [])}
    words |= {row.get("ExamTrueAnswer", "") for row in master.get("ExamList", [])}
    return sorted(w.strip().lower() for w in words if w.strip())


def load_dictionary(path=DICTIONARY):
    """word -> list of stress patterns, one digit (0 or 1) a syllable, e.g. "permit" -> ["10", "01"]."""
    entries = {}
    for _, fields in read_tsv(path):
        entries[fields[0]] = fields[1].split()
    return entries


# espeak-ng phonemes that are two syllables in US English (as in "obvious", "quiet", "fire");
# "i@" before "r" is the one vowel of "period".
TWO_SYLLABLES = {"i@", "aI@", "aI3", "aU@", "u:@"}
VOWEL_START = set("aeiouAEIOUV03@")


def espeak_phonemes(texts):
    """espeak-ng's phonemes of each text, separated by '_' (one espeak-ng run for all)."""
    if not texts:
        return []
    done = subprocess.run(["espeak-ng", "-v", "en-us", "-q", "-x", "--sep=_"],
                          input="".join(f"{t}.\n" for t in texts), capture_output=True, text=True, check=True)
    lines = [line.strip() for line in done.stdout.splitlines() if line.strip()]
    if len(lines) != len(texts):
        lines = [espeak_phonemes_one(t) for t in texts]
    return lines


def espeak_phonemes_one(text):
    done = subprocess.run(["espeak-ng", "-v", "en-us", "-q", "-x", "--sep=_", text],
                          capture_output=True, text=True, check=True)
    return done.stdout.strip()


def stress_pattern(phonemes):
    """One digit a syllable of espeak-ng's -x --sep=_ output: 1 the primary stress, 0 the others."""
    pattern = ""
    tokens = [t for t in re.split(r"[_ ]+", phonemes) if t]
    for i, token in enumerate(tokens):
        primary = "'" in token
        token = token.lstrip("',")
        before_r = i + 1 < len(tokens) and tokens[i + 1].startswith("r")
        if token in TWO_SYLLABLES and not (token == "i@" and before_r):
            pattern += ("1" if primary else "0") + "0"
        elif token and token[0] in VOWEL_START:
            pattern += "1" if primary else "0"
    return pattern


def agrees(spoken, entries):
    """Whether the dictionary has an entry of as many syllables that stresses the spoken primary one."""
    if "1" not in spoken:
        return False
    primary = spoken.index("1")
    return any(len(entry) == len(spoken) and entry[primary] == "1" for entry in entries)


def check(master, rows, dictionary):
    problems = []
    texts = [text for _, _, text, _ in clips(master)]
    for row in rows:
        used = [t for t in texts if row.applies_to(t) and says(t, row.word)]
        if not used:
            where = "any clip" if row.text == ANY_TEXT else f"the text {row.text!r}"
            problems.append(f"{os.path.basename(TABLE)} line {row.line}: {row.word} is not said in {where}; "
                            "update or remove the row")
    listed = {row.word for row in rows}
    words = [w for w in target_words(master) if w not in listed]
    for word, phonemes in zip(words, espeak_phonemes(words)):
        spoken = stress_pattern(phonemes)
        if word not in dictionary:
            problems.append(f"{word}: not in the dictionary; espeak-ng says {phonemes} (stress {spoken}): "
                            "give its phonemes in the table")
        elif not agrees(spoken, dictionary[word]):
            problems.append(f"{word}: espeak-ng says {phonemes} (stress {spoken}), the dictionary "
                            f"{' or '.join(dictionary[word])}: give its phonemes in the table")
    return problems


def festival_entries(path):
    """word -> stress patterns of Festival's CMU lexicon, ("word" pos (((syl) stress) ...))."""
    entries = collections.defaultdict(list)
    with open(path, encoding="latin-1") as f:
        for line in f:
            match = re.match(r'\("([^"]+)" \S+ (.*)\)\s*$', line)
            if match:
                pattern = "".join("1" if s != "0" else "0" for s in re.findall(r"\) ([012])\)", match.group(2)))
                if pattern and pattern not in entries[match.group(1)]:
                    entries[match.group(1)].append(pattern)
    return entries


def write_dictionary(master, cmudict, path=DICTIONARY):
    entries = festival_entries(cmudict)
    with open(path, "w", encoding="utf-8") as f:
        f.write("# Stress of the target words in the CMU pronouncing dictionary 0.4 (Festival's lexicon,\n"
                "# Debian's festlex-cmu): one digit a syllable, 1 stressed (primary or secondary), 0 not.\n"
                "# Made by: scripts/voices/pronounce.py dictionary assets/master/game_master.json "
                "/usr/share/festival/dicts/cmu/cmudict-0.4.out\n")
        for word in target_words(master):
            if word in entries:
                f.write(f"{word}\t{' '.join(entries[word])}\n")


def main(argv):
    if len(argv) < 2 or argv[0] not in ("clips", "check", "dictionary"):
        print(__doc__, file=sys.stderr)
        return 2
    master = load_master(argv[1])
    if argv[0] == "dictionary":
        write_dictionary(master, argv[2])
        return 0
    rows, problems = load_table()
    if argv[0] == "check":
        problems += check(master, rows, load_dictionary())
        for problem in problems:
            print(problem, file=sys.stderr)
        return 1 if problems else 0
    found = clips(master)
    only = set(argv[2:])
    if only:
        unknown = only - {name for name, _, _, _ in found}
        if unknown:
            print(f"no clip named {' '.join(sorted(unknown))}", file=sys.stderr)
            return 1
        found = [clip for clip in found if clip[0] in only]
    for name, _, text, row_id in found:
        if not name.strip() or not text.strip() or "\t" in text or "/" in name:
            problems.append(f"row Id {row_id}: clip name {name!r} with text {text!r} cannot be spoken")
    for problem in problems:
        print(problem, file=sys.stderr)
    if problems:
        return 1
    for name, speed, text, _ in found:
        print(f"{name}\t{speed}\t{apply(text, rows)}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
