"""A backup through the server: the day's login bonus writes the player's row, and the operator
reads it back from the server's database with the values of the player's save."""

from online import Failure, admin_text, run, wait_until


def play(session):
    session.start_server()
    alice = session.player("アリス", exp=50, bonus_taken=False)
    alice.must_press("Canvas/StartButton")
    alice.wait_for("the login bonus", lambda s: any("ログインボーナス" in line for line in s), 15)
    rows = wait_until("the backup row", lambda: session.rows("PLAYERDATA"), 15)
    alice.quit()

    save = alice.save()
    exp, _lives, papers, diamonds, name = save["player_data"]["value"].split(",")[:5]
    wanted = {
        "01_USERUUID": "text " + save["ORIGINAL_UUID"]["value"],
        "02_USERRANK": "int %d" % (100 - int(exp)),
        "03_PAPER": "int " + papers,
        "04_DIAMOND": "int " + diamonds,
        "09_USERNAME": "text " + admin_text(name),
    }
    if len(rows) != 1 or any(rows[0].get(field) != value for field, value in wanted.items()):
        raise Failure("the server's backup rows %s, wanted %s" % (rows, wanted))


run(play)
