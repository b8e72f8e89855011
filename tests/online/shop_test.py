"""The shop through the server: diamonds the operator credits on the server's database reach the
game at its next login, a purchase spends them there, and the next login reads the new balance."""

import os
import re

from online import Failure, run, wait_until

BALANCE = re.compile(r"^balance DI: (\d+)$", re.M)


def number_after(screen, line, offset):
    """The number `offset` lines after `line` on the screen, else None."""
    at = screen.index(line) + offset if line in screen else -1
    return int(screen[at]) if 0 <= at < len(screen) and screen[at].isdigit() else None


def header_papers(screen):
    return number_after(screen, "<PlayerCore/Header/Life/PlusButton>", 2)


def header_diamonds(screen):
    return number_after(screen, "<PlayerCore/Header/Paper/PlusButton>", 2)


def server_balance(session, player):
    found = BALANCE.search(session.admin("show", player))
    return int(found.group(1)) if found else None


def logged_in(session, name, data=None):
    game = session.player(name, data=data)
    game.must_press("Canvas/StartButton")
    game.wait_for("Home", lambda s: s[0] == "[Home]", 15)
    return game


def play(session):
    session.start_server()
    alice = logged_in(session, "アリス")
    alice.quit()
    # The operator names the account by the player id the login reported.
    player = re.search(r"PlayFabId : (\S+)", open(alice.data + ".log", encoding="utf-8").read()).group(1)
    session.admin("credit", player, "500")

    alice = logged_in(session, "アリス", data=alice.data)
    alice.wait_for("the credited diamonds", lambda s: header_diamonds(s) == 500, 15)
    alice.must_press("Canvas/ShopButton")
    alice.must_press("Canvas/Items/PaperItem")
    alice.must_press("Canvas/BuyWindow/Panel/BuyButton3")  # ten cheat papers for nine diamonds
    alice.wait_for("the papers bought", lambda s: header_diamonds(s) == 491 and header_papers(s) == 10, 15)
    wait_until("the payment on the server", lambda: server_balance(session, player) == 491, 15)
    alice.quit()
    pending = alice.save().get("PENDING_PAYMENT", {}).get("value")
    if pending:
        raise Failure("the payment is still pending in the save: %s" % pending)

    # The next login reads the balance the server kept; the papers stay in the save.
    alice = logged_in(session, "アリス", data=alice.data)
    alice.wait_for("the server's balance", lambda s: header_diamonds(s) == 491 and header_papers(s) == 10, 15)
    alice.quit()
    if os.path.exists(os.path.join(alice.data, "backend.sqlite3")):
        raise Failure("the game kept a back-end database of its own")


run(play)
