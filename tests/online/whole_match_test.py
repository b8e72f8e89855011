"""Two players on two machines meet through lexiquor-server and play a whole match to its result;
the ranking rows go to the server and each sees the other's."""

from battle import BUZZ, SOMEONE_ELSE_ANSWERS, answer, buzz_together, question_on, right_answer, two_players_meet
from online import Failure, admin_text, run


def play(session):
    alice, bob = two_players_meet(session)
    # The opponent shown is the other player, not the AI.
    for game, other in ((alice, bob), (bob, alice)):
        screen = game.wait_for_text("VS", 20)
        if other.name not in screen:
            raise Failure("%s meets %s" % (game.name, screen))

    points = {alice: 0, bob: 0}
    number = 0
    while number < 10:
        screens = {}
        for game in (alice, bob):
            screens[game] = game.wait_for("question %d" % (number + 1),
                                          lambda s: (question_on(s) or (0,))[0] == number + 1, 40)
        number, kind = question_on(screens[alice])
        shown = [screen[screen.index(line) + 1:screen.index(line) + 3] for screen in screens.values()
                 for line in screen if line.startswith("第%d問" % number)]
        if shown[0] != shown[1]:
            raise Failure("the players see different questions: %s" % shown)
        if kind == "並び替え問題":
            continue  # the word board takes drags only: this one ends by the clock
        solution = right_answer(screens[alice], kind)
        holder = buzz_together([alice, bob])
        other = bob if holder is alice else alice
        # The first question is missed by whoever holds it; later ones only by Bob, so Alice wins.
        if number == 1 or holder is bob:
            answer(holder, kind, solution, right=False)
            other.wait_for("the answer right free again", lambda s: SOMEONE_ELSE_ANSWERS not in s, 10)
            other.must_press(BUZZ)
            answer(other, kind, solution, right=True)
            points[other] += 1
        else:
            answer(holder, kind, solution, right=True)
            points[holder] += 1

    # Both results show the verdict and the points the server carried.
    for game, verdict in ((alice, "勝利"), (bob, "敗北")):
        screen = game.wait_for_text(verdict, 60)
        for player, count in points.items():
            if screen[screen.index(player.name) + 1] != "正解数:%d/10" % count:
                raise Failure("%s's result:\n%s" % (game.name, "\n".join(screen)))
    check_rankings(session, alice, bob)
    for game in (alice, bob):
        game.quit()


def check_rankings(session, alice, bob):
    """Opening the ranking files each player's row on the server; the list then holds both."""
    table = ["1位", "アリス", "1", "2位", "ボブ", "0"]

    def lists_both(screen):
        return any(screen[i:i + len(table)] == table for i in range(len(screen)))

    alice.must_press("Canvas/Result/RankingButton")
    alice.wait_for("her own rank", lambda s: "あなたの順位" in s and "1位" in s, 15)
    bob.must_press("Canvas/Result/RankingButton")
    bob.wait_for("both rows", lists_both, 15)
    alice.must_press("PopupBattleRanking/Panel/Close")
    alice.must_press("Canvas/Result/RankingButton")
    alice.wait_for("both rows", lists_both, 15)

    rows = session.rows("BATTLERANKING")
    for name, wins, losses in (("アリス", 1, 0), ("ボブ", 0, 1)):
        if sum(1 for row in rows if row.get("NAME") == "text " + admin_text(name) and row.get("WIN") == "int %d" % wins
               and row.get("LOSE") == "int %d" % losses) != 1:
            raise Failure("the server's ranking rows: %s" % rows)
    if len(rows) != 2:
        raise Failure("the server holds other ranking rows: %s" % rows)


run(play)
