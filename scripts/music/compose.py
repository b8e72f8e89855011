#!/usr/bin/env python3
"""Writes the game's music as General MIDI files, one per track, from the scores below.

  compose.py OUT_FOLDER [COPIES]

Each file holds its piece COPIES times over (3 unless given) and one bar of nothing after, so
that make-music can cut out the middle copy: its start then rings with the end of the copy
before, and its end runs into the next copy's start, which makes a loop without a seam.

A score is a tempo, a list of chords (one a bar) and parts. A part is an instrument and either
written notes ("E5:1 G5:.5 r:.5", a pitch or r for a rest, then beats) or a pattern that each
bar's chord fills in (see PATTERNS). Pitches are note names with an octave, C4 middle C; a
chord is a root and a quality, "Am", "G7", "F", "Bb", "Edim", "Dsus".
"""
import os
import re
import struct
import sys

TICKS = 480  # per beat
DRUMS = 9  # the General MIDI drum channel

NOTE = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
QUALITY = {"": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "m7": (0, 3, 7, 10), "maj7": (0, 4, 7, 11),
           "dim": (0, 3, 6), "sus": (0, 5, 7), "add9": (0, 4, 7, 14)}
# General MIDI drum keys.
KICK, SIDESTICK, SNARE, CLAP, HAT, OPEN_HAT, CRASH, RIDE, HI_WOOD, LOW_WOOD, SHAKER, TAMB = (
    36, 37, 38, 39, 42, 46, 49, 51, 76, 77, 82, 54)


def pitch(name):
    match = re.fullmatch(r"([A-G])([#b]?)(-?\d)", name)
    if not match:
        raise ValueError(f"not a pitch: {name}")
    letter, accidental, octave = match.groups()
    return 12 * (int(octave) + 1) + NOTE[letter] + {"#": 1, "b": -1, "": 0}[accidental]


def chord(name):
    """MIDI pitch classes of the chord (root first) and its root's pitch class."""
    match = re.fullmatch(r"([A-G][#b]?)(.*)", name)
    root = (pitch(match.group(1) + "4") - 60) % 12
    return [root + step for step in QUALITY[match.group(2)]], root


def written(text):
    """(beat, beats, pitch or None) of each token of written notes."""
    beat, notes = 0.0, []
    for token in text.split():
        name, length = token.split(":")
        length = float(length)
        notes.append((beat, length, None if name == "r" else pitch(name)))
        beat += length
    return notes, beat


def near(pitch_class, low):
    """The pitch of that class at or just above `low`."""
    return low + (pitch_class - low) % 12


# Patterns: (beat in bar, beats, pitch or None) for one bar of a chord. `low` is the part's
# lowest pitch; each pattern takes the chord's pitches from there.
def pad(tones, root, low, beats):
    return [(0, beats, near(t, low)) for t in tones[:4]]


def bass_walk(tones, root, low, beats):
    r, fifth = near(root, low), near(tones[2], low)
    return [(0, 1.5, r), (1.5, 0.5, r), (2, 1, fifth), (3, 1, r + 12 if r + 12 <= low + 19 else r)]


def bass_octaves(tones, root, low, beats):
    r = near(root, low)
    return [(i * 0.5, 0.5, r + (12 if i % 2 else 0)) for i in range(int(beats * 2))]


def bass_roots(tones, root, low, beats):
    r = near(root, low)
    return [(0, 2, r), (2, 2, r)]


def broken(tones, root, low, beats):
    """Eighth notes up and down the chord."""
    r, third, fifth = (near(t, low) for t in tones[:3])
    order = [r, third, fifth, third, r + 12, fifth, third, fifth]
    return [(i * 0.5, 0.5, order[i % 8]) for i in range(int(beats * 2))]


def arpeggio16(tones, root, low, beats):
    up = [near(t, low) for t in tones[:3]] + [near(tones[0], low) + 12]
    order = up + up[-2:0:-1]
    return [(i * 0.25, 0.25, order[i % len(order)]) for i in range(int(beats * 4))]


def pizzicato(tones, root, low, beats):
    r, third, fifth = (near(t, low) for t in tones[:3])
    return [(i * 0.5, 0.4, [r, fifth, r + 12, fifth][i % 4]) for i in range(int(beats * 2))]


def pulse8(tones, root, low, beats):
    r = near(root, low)
    return [(i * 0.5, 0.45, r) for i in range(int(beats * 2))]


PATTERNS = {"pad": pad, "bass_walk": bass_walk, "bass_octaves": bass_octaves, "bass_roots": bass_roots,
            "broken": broken, "arpeggio16": arpeggio16, "pizzicato": pizzicato, "pulse8": pulse8}

# Drum patterns: one bar of (beat, key, velocity).
GROOVES = {
    "soft": [(0, KICK, 60), (1, SIDESTICK, 45), (2, KICK, 50), (3, SIDESTICK, 45)]
            + [(i * 0.5, HAT, 30 + (8 if i % 2 == 0 else 0)) for i in range(8)],
    "drive": [(0, KICK, 100), (1, SNARE, 90), (1.5, KICK, 80), (2, KICK, 100), (3, SNARE, 95)]
             + [(i * 0.5, HAT, 55 + (15 if i % 2 == 0 else 0)) for i in range(8)],
    "drive_fill": [(0, KICK, 100), (1, SNARE, 90), (2, SNARE, 80), (2.5, SNARE, 85), (3, SNARE, 95),
                   (3.25, SNARE, 80), (3.5, SNARE, 100), (3.75, SNARE, 110)]
                  + [(i * 0.5, HAT, 60) for i in range(4)],
    "clock": [(i, HI_WOOD if i % 2 == 0 else LOW_WOOD, 80) for i in range(4)],
    "clock_fast": [(i * 0.5, HI_WOOD if i % 2 == 0 else LOW_WOOD, 85 if i % 2 == 0 else 70) for i in range(8)]
                  + [(0, KICK, 55), (2, KICK, 50)] + [(3 + i * 0.25, SHAKER, 50 + 10 * i) for i in range(4)],
}


def repeat(text, times):
    return " ".join([text] * times)


# --- The scores ---

# "main": the title, home and study screens. A calm, friendly tune in C for flute and vibraphone
# over piano, soft strings and a light groove; 40 bars of 4 beats at 100 a minute, 96 s.
MAIN_A = ["C", "Am", "F", "G", "C", "Am", "Dm", "G"]
MAIN_B = ["F", "G", "Em", "Am", "Dm", "G", "C", "G7"]
MAIN_TUNE_A = ("E5:1 G5:1 C6:1.5 G5:.5  A5:2 E5:1 C5:1  F5:1 A5:1 C6:1 A5:1  G5:3 r:1 "
               "E5:1 G5:.5 A5:.5 G5:1 E5:1  C5:1 D5:1 E5:2  F5:1 E5:1 D5:1 A4:1  B4:2 D5:1 G5:1")
MAIN_TUNE_B = ("A5:1.5 G5:.5 F5:1 C5:1  D5:1.5 E5:.5 F5:1 G5:1  B5:1.5 A5:.5 G5:1 E5:1  A5:3 r:1 "
               "F5:1 A5:1 D6:1 C6:1  B5:1 A5:1 G5:1 F5:1  E5:2 G5:1 C6:1  B5:1 G5:1 F5:1 D5:1")
MAIN_FORM = "A A B A B".split()
MAIN = {
    "tempo": 100,
    "chords": [c for s in MAIN_FORM for c in (MAIN_A if s == "A" else MAIN_B)],
    "parts": [
        {"program": 73, "volume": 92, "notes": " ".join(
            {"A": MAIN_TUNE_A, "B": MAIN_TUNE_B}[s] if i != 3 else repeat("r:4", 8)
            for i, s in enumerate(MAIN_FORM))},
        {"program": 11, "volume": 78, "notes": " ".join(
            {"A": MAIN_TUNE_A, "B": MAIN_TUNE_B}[s] if i in (1, 3, 4) else repeat("r:4", 8)
            for i, s in enumerate(MAIN_FORM))},
        {"program": 0, "volume": 70, "pattern": "broken", "low": 55, "velocity": 55},
        {"program": 48, "volume": 58, "pattern": "pad", "low": 52, "velocity": 50},
        {"program": 33, "volume": 88, "pattern": "bass_walk", "low": 36, "velocity": 80},
        {"drums": ["soft"], "volume": 70},
    ],
}

# "8bit_battle_stage": the battle. A driving chiptune in A minor, square-wave lead, 16th-note
# arpeggios, octave bass and a rock beat; 48 bars at 150 a minute, 76.8 s.
BATTLE_A = ["Am", "F", "C", "G", "Am", "F", "G", "E"]
BATTLE_B = ["Dm", "Am", "Dm", "Am", "F", "G", "E", "E7"]
BATTLE_C = ["F", "G", "Em", "Am", "F", "G", "Esus", "E"]
BATTLE_TUNE_A = ("A5:.5 r:.5 A5:.5 C6:.5 E6:1 D6:.5 C6:.5  F5:1 A5:1 C6:1.5 A5:.5  "
                 "G5:.5 r:.5 G5:.5 C6:.5 E6:1 G6:1  D6:1.5 B5:.5 G5:2  "
                 "A5:.5 r:.5 A5:.5 C6:.5 E6:1 F6:.5 E6:.5  D6:1 C6:1 A5:1 F5:1  "
                 "G5:.5 A5:.5 B5:.5 D6:.5 G6:1 F6:1  E6:1.5 D6:.5 B5:1 G#5:1")
BATTLE_TUNE_B = ("D6:1 F6:1 A6:1 F6:1  E6:1.5 C6:.5 A5:2  D6:.5 E6:.5 F6:.5 G6:.5 A6:1 F6:1  E6:3 r:1  "
                 "C6:1 A5:1 F5:1 A5:1  B5:1 D6:1 G6:1 D6:1  E6:1 G#6:1 B6:1 G#6:1  E6:2 D6:1 B5:1")
BATTLE_TUNE_C = ("C6:2 A5:1 F5:1  D6:2 B5:1 G5:1  B5:2 G5:1 E5:1  C6:1 E6:1 A6:2  "
                 "A6:1 G6:1 F6:1 C6:1  B5:1 D6:1 G6:1 F6:1  E6:2 A6:1 E6:1  G#6:2 E6:1 B5:1")
BATTLE_FORM = "A A B A C A".split()
BATTLE = {
    "tempo": 150,
    "chords": [c for s in BATTLE_FORM for c in {"A": BATTLE_A, "B": BATTLE_B, "C": BATTLE_C}[s]],
    "parts": [
        {"program": 80, "volume": 82, "notes": " ".join(
            {"A": BATTLE_TUNE_A, "B": BATTLE_TUNE_B, "C": BATTLE_TUNE_C}[s] for s in BATTLE_FORM)},
        {"program": 81, "volume": 48, "pattern": "arpeggio16", "low": 57, "velocity": 60},
        {"program": 38, "volume": 100, "pattern": "bass_octaves", "low": 33, "velocity": 95},
        {"drums": ["drive"] * 7 + ["drive_fill"], "volume": 85},
    ],
}

# "exam_timer": the exam clock's first warning. Woodblock ticks over pizzicato and tremolo
# strings in D minor, a timpani heartbeat on each bar; 32 bars at 120 a minute, 64 s.
TIMER_CHORDS = ["Dm", "Dm", "Bb", "A", "Dm", "Gm", "Edim", "A7"] * 4
TIMER = {
    "tempo": 120,
    "chords": TIMER_CHORDS,
    "parts": [
        {"program": 45, "volume": 95, "pattern": "pizzicato", "low": 50, "velocity": 85},
        {"program": 44, "volume": 70, "pattern": "pad", "low": 50, "velocity": 55},
        {"program": 47, "volume": 90, "pattern": "bass_roots", "low": 38, "velocity": 80},
        {"program": 71, "volume": 70, "notes": repeat("r:32", 2) + " " + repeat(
            "A5:2 F5:2 D5:4 D5:2 F5:2 E5:2 C#5:2 A5:2 F5:2 Bb5:2 G5:2 G5:2 Bb5:2 C#6:2 E5:2", 2)},
        {"drums": ["clock"], "volume": 90},
    ],
}

# "exam_timerhigh": the second warning. The same clock twice as fast, higher, with driving
# strings in E minor; 40 bars at 150 a minute, 64 s.
HIGH_CHORDS = ["Em", "Em", "C", "B", "Em", "Am", "F#dim", "B7"] * 5
HIGH = {
    "tempo": 150,
    "chords": HIGH_CHORDS,
    "parts": [
        {"program": 48, "volume": 88, "pattern": "pulse8", "low": 52, "velocity": 85},
        {"program": 45, "volume": 90, "pattern": "pizzicato", "low": 64, "velocity": 80},
        {"program": 44, "volume": 90, "pattern": "pad", "low": 59, "velocity": 75},
        {"program": 47, "volume": 75, "pattern": "bass_roots", "low": 40, "velocity": 75},
        {"program": 68, "volume": 72, "notes": repeat("r:32", 2) + " " + repeat(
            "B5:2 G5:2 E5:4 E5:2 G5:2 F#5:2 D#5:2 B5:2 G5:2 C6:2 A5:2 A5:2 C6:2 D#6:2 F#5:2", 2)
            + " " + repeat("r:32", 1)},
        {"drums": ["clock_fast"], "volume": 90},
    ],
}

SCORES = {"main": MAIN, "8bit_battle_stage": BATTLE, "exam_timer": TIMER, "exam_timerhigh": HIGH}
BEATS_PER_BAR = 4


def piece_beats(score):
    return len(score["chords"]) * BEATS_PER_BAR


def seconds(score):
    return piece_beats(score) * 60 / score["tempo"]


def part_notes(score, part):
    """(beat, beats, pitch, velocity) of one copy of a part; it must fill the piece exactly."""
    length = piece_beats(score)
    if "notes" in part:
        notes, beats = written(part["notes"])
        if abs(beats - length) > 1e-9:
            raise ValueError(f"a part of {beats} beats in a piece of {length}")
        return [(b, d, p, part.get("velocity", 90)) for b, d, p in notes if p is not None]
    found = []
    for bar, name in enumerate(score["chords"]):
        tones, root = chord(name)
        for b, d, p in PATTERNS[part["pattern"]](tones, root, part["low"], BEATS_PER_BAR):
            if p is not None:
                found.append((bar * BEATS_PER_BAR + b, d, p, part.get("velocity", 90)))
    return found


def drum_notes(score, part):
    found = []
    for bar in range(len(score["chords"])):
        groove = GROOVES[part["drums"][bar % len(part["drums"])]]
        found += [(bar * BEATS_PER_BAR + b, 0.1, key, velocity) for b, key, velocity in groove]
    return found


def variable_length(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.insert(0, (value & 0x7F) | 0x80)
        value >>= 7
    return bytes(out)


def track(events):
    """A track chunk from (tick, order, bytes) events."""
    data, now = b"", 0
    for tick, _, message in sorted(events, key=lambda e: (e[0], e[1])):
        data += variable_length(tick - now) + message
        now = tick
    data += variable_length(0) + b"\xff\x2f\x00"
    return b"MTrk" + struct.pack(">I", len(data)) + data


def midi(score, copies):
    length = piece_beats(score)
    tempo = b"\xff\x51\x03" + struct.pack(">I", round(60_000_000 / score["tempo"]))[1:]
    end = round((copies * length + BEATS_PER_BAR) * TICKS)
    tracks = [track([(0, 0, tempo), (end, 0, b"\xff\x01\x00")])]
    channel = 0
    for part in score["parts"]:
        if "drums" in part:
            ch, notes = DRUMS, drum_notes(score, part)
            events = []
        else:
            ch, notes = channel, part_notes(score, part)
            channel += 1 + (channel + 1 == DRUMS)
            events = [(0, 0, bytes([0xC0 | ch, part["program"]]))]
        events += [(0, 0, bytes([0xB0 | ch, 7, part.get("volume", 100)])),
                   (0, 0, bytes([0xB0 | ch, 91, part.get("reverb", 40)]))]
        for copy in range(copies):
            for beat, beats, key, velocity in notes:
                start = round((copy * length + beat) * TICKS)
                stop = start + max(1, round(beats * TICKS) - 10)
                # Offs sort before ons at the same tick, so that a repeated note sounds again.
                events += [(start, 2, bytes([0x90 | ch, key, velocity])), (stop, 1, bytes([0x80 | ch, key, 0]))]
        tracks.append(track(events))
    header = b"MThd" + struct.pack(">IHHH", 6, 1, len(tracks), TICKS)
    return header + b"".join(tracks)


def main(argv):
    if len(argv) not in (1, 2):
        print(__doc__, file=sys.stderr)
        return 2
    out, copies = argv[0], int(argv[1]) if len(argv) == 2 else 3
    os.makedirs(out, exist_ok=True)
    for name, score in SCORES.items():
        with open(os.path.join(out, name + ".mid"), "wb") as f:
            f.write(midi(score, copies))
        print(f"{name}\t{score['tempo']}\t{seconds(score):g}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
