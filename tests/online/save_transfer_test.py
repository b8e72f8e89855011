"""A save moves from one machine to another through the server: the first issues an ID with a
password on the transfer screen, the second claims it and then plays as the first."""

import re

from battle import to_lobby
from online import Failure, run

SCREEN = "DataMigration/Panel/"
PASSWORD = "kumo7sora-yuki"


def open_transfer_screen(game):
    game.must_press("Canvas/StartButton")
    game.must_press("Canvas/OptionButton")
    game.must_press("PopupOption/Panel/TransferButton")


def play(session):
    session.start_server()
    alice = session.player("アリス", exp=50)
    open_transfer_screen(alice)
    alice.type(SCREEN + "TakeoverPassword", PASSWORD)
    alice.type(SCREEN + "TakeoverPasswordAgain", PASSWORD)
    alice.must_press(SCREEN + "IssueButton")
    screen = alice.wait_for_text("パスワード『%s』" % PASSWORD, 15)
    code = next(m.group(1) for m in map(re.compile(r"^ID『(\w{8})』$").match, screen) if m)
    alice.must_press("PopupMessage/Panel/Ok")

    bob = session.player("ボブ", exp=3)
    open_transfer_screen(bob)
    bob.must_press(SCREEN + "ReceiveButton")
    # Each claim asks first, for the machine has progress of its own; a wrong password is then
    # refused, and the right one brings the save.
    for password, outcome in (("not-" + PASSWORD, "IDパスワードを確認できませんでした"),
                              (PASSWORD, "データの引き継ぎが完了しました")):
        bob.type(SCREEN + "ManualInput/IdField", code)
        bob.type(SCREEN + "ManualInput/PasswordField", password)
        bob.must_press(SCREEN + "ManualInput/TakeOverButton")
        bob.wait_for_text("よろしいですか？", 15)
        bob.must_press("PopupMessage/Panel/Ok")
        bob.wait_for_text(outcome, 15)
        bob.must_press("PopupMessage/Panel/Ok")
    bob.wait_for("Start", lambda s: s[0] == "[Start]", 15)

    to_lobby(bob)
    screen = bob.show()
    if "アリス" not in screen or "検定ランク51級" not in screen:
        raise Failure("the second machine after the transfer shows:\n" + "\n".join(screen))
    with open(bob.data + "/SaveFile.json.before-transfer-1", encoding="utf-8") as kept:
        if ",ボブ," not in kept.read():
            raise Failure("the second machine's own save was not kept aside")
    for game in (alice, bob):
        game.quit()


run(play)
