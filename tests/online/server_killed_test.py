"""The server killed in the middle of a match: both games end it as a surrender with the notice and
the way home, neither crashes, and both saves are intact and load again."""

import signal

from battle import question_on, to_lobby, two_players_meet
from online import Failure, run

NOTICE = "途中退出を検出しました"


def play(session):
    alice, bob = two_players_meet(session)
    for game in (alice, bob):
        game.wait_for("the first question", question_on, 40)

    session.server.send_signal(signal.SIGKILL)
    session.server.wait(10)
    for game in (alice, bob):
        game.wait_for_text(NOTICE, 20)
        game.must_press("PopupMessage/Panel/Ok")
        game.wait_for("Home", lambda s: s[0] == "[Home]", 15)
        game.quit()
        save = game.save()  # whole JSON, or this fails
        record = save["player_data"]["value"].split(",")
        if record[:5] != ["50", "4", "0", "0", game.name] or save["BATTLLE001lose"]["value"] != 1:
            raise Failure("%s's save after the surrender: %s" % (game.name, save))

    # Each save loads again: the same player with the loss on record.
    for game in (alice, bob):
        again = session.player(game.name, data=game.data, online=False)
        to_lobby(again)
        screen = again.show()
        if game.name not in screen or "検定ランク51級" not in screen or "戦績:0勝1敗" not in screen:
            raise Failure("%s's game after a restart shows:\n%s" % (game.name, "\n".join(screen)))
        again.quit()


run(play)
