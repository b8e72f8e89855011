"""The battle as two players play it: lobby, matching, buzzes and answers, result."""

import json
import os
import re

from online import Failure, wait_until

BUZZ = "Canvas/Question/AnswerButton"
SOMEONE_ELSE_ANSWERS = "他のプレイヤーが解答中です..."
TITLE = re.compile(r"^第(\d+)問\u3000(英訳問題|和訳問題|入力問題|並び替え問題)$")


def exam_list():
    with open(os.path.join(os.environ["LEXIQUOR_ASSETS"], "master", "game_master.json"), encoding="utf-8") as file:
        return json.load(file)["ExamList"]


EXAMS = exam_list()


def to_lobby(game):
    game.must_press("Canvas/StartButton")
    game.must_press("Canvas/BattleButton")
    screen = game.wait_for_text("<Canvas/Lobby/Wait/MatchingButton>", 15)
    if "<PopupTutorialBattle/Panel/Close>" in screen:
        game.must_press("PopupTutorialBattle/Panel/Close")


def meet(session, first, second):
    """Both ask for a match; the second says OK once the first's room is on the server, well inside
    the 3 seconds the room waits before the AI comes."""
    for game in (first, second):
        game.must_press("Canvas/Lobby/Wait/MatchingButton")
    first.must_press("PopupBattleComfirm/Panel/Ok")
    wait_until("the first player's room", lambda: session.metric("lexiquor_rooms") >= 1, 10, every=0.05)
    second.must_press("PopupBattleComfirm/Panel/Ok")


def two_players_meet(session):
    """A server, and Alice and Bob on machines of their own, who start a match together."""
    session.start_server()
    alice = session.player("アリス")
    bob = session.player("ボブ")
    for game in (alice, bob):
        to_lobby(game)
    meet(session, alice, bob)
    return alice, bob


def question_on(screen):
    """(number, kind name) of the question the screen shows with its buzz button, else None."""
    if "<%s>" % BUZZ not in screen:
        return None
    for line in screen:
        match = TITLE.match(line)
        if match:
            return int(match.group(1)), match.group(2)
    return None


def right_answer(screen, kind):
    """The answer of the shown question, from the master data by the two lines under its title."""
    title = next(i for i, line in enumerate(screen) if TITLE.match(line))
    first, second = screen[title + 1], screen[title + 2]
    if kind == "和訳問題":
        found = [e["TrueAnswer_2"] for e in EXAMS if e["Question_Trans_2"] == first and e["Question_Eng_2"] == second]
    else:
        found = [e["ExamTrueAnswer"] for e in EXAMS if e["Question_Eng"] == first and e["Question_Trans"] == second]
    if len(set(found)) != 1:
        raise Failure("no single answer for %r / %r" % (first, second))
    return found[0]


def buttons(screen, prefix):
    """{label: path} of the buttons whose path starts with `prefix`."""
    found = {}
    for i, line in enumerate(screen[:-1]):
        if line.startswith("<" + prefix):
            found.setdefault(screen[i + 1], line[1:-1])
    return found


def holds_answer_right(screen):
    return bool(buttons(screen, "Canvas/Answer/Choices/") or buttons(screen, "Canvas/Answer/Typing/Key"))


def answer(game, kind, text, right):
    """Answers by pressing: the right choice or letters, or one wrong choice or letter."""
    if kind in ("英訳問題", "和訳問題"):
        choices = buttons(game.show(), "Canvas/Answer/Choices/")
        wanted = text if right else next(label for label in choices if label != text)
        game.must_press(choices[wanted])
        return
    for letter in text if right else text[:1]:
        keys = buttons(game.show(), "Canvas/Answer/Typing/Key")
        wanted = letter if right else next(label for label in keys if label != letter)
        game.must_press(keys[wanted])


def buzz_together(players):
    """Both buzz in the same moment; exactly one comes to hold the answer right, the other sees the banner."""
    for game in players:
        game.send("press " + BUZZ)
    for game in players:
        game.answer_to(BUZZ)

    def settled():
        screens = [game.show() for game in players]
        holders = [game for game, screen in zip(players, screens) if holds_answer_right(screen)]
        waiting = [game for game, screen in zip(players, screens) if SOMEONE_ELSE_ANSWERS in screen]
        # The loser's own overlay shows until the refusal of its claim comes back.
        if len(holders) == 1 and len(waiting) == 1 and holders[0] is not waiting[0]:
            return holders[0]
        return None

    return wait_until("one holder of the answer right", settled, 10)
