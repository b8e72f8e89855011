"""Drives lexiquor-server and headless games as separate processes, on loopback only.

Every process started here dies with the driver (PR_SET_PDEATHSIG) and is killed, and the
temporary folder removed, when the session ends, on failure too."""

import ctypes
import json
import os
import queue
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

PR_SET_PDEATHSIG = 1


def _die_with_parent():
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGKILL)


class Failure(Exception):
    pass


def wait_until(what, check, seconds, every=0.25):
    """Calls check() until it returns something true, for `seconds` at most."""
    deadline = time.monotonic() + seconds
    while True:
        value = check()
        if value:
            return value
        if time.monotonic() >= deadline:
            raise Failure("gave up waiting for " + what)
        time.sleep(every)


class Lines:
    """The lines a process writes, read on a thread of their own."""

    def __init__(self, stream, log_path):
        self._queue = queue.Queue()
        self._log = open(log_path, "w", encoding="utf-8")
        threading.Thread(target=self._read, args=(stream,), daemon=True).start()

    def _read(self, stream):
        for line in stream:
            self._log.write(line)
            self._log.flush()
            self._queue.put(line.rstrip("\n"))
        self._queue.put(None)

    def until(self, what, matches, seconds):
        """The lines up to and including the first that `matches`."""
        seen = []
        deadline = time.monotonic() + seconds
        while True:
            left = deadline - time.monotonic()
            try:
                line = self._queue.get(timeout=max(left, 0.01))
            except queue.Empty:
                raise Failure("no %s within %g s; last lines:\n%s" % (what, seconds, "\n".join(seen[-40:])))
            if line is None:
                raise Failure("no %s: the output ended; last lines:\n%s" % (what, "\n".join(seen[-40:])))
            seen.append(line)
            if matches(line):
                return seen


class Game:
    """A headless game on a data folder of its own."""

    def __init__(self, session, name, data, server_url):
        self.name = name
        self.data = data
        env = dict(os.environ, LEXIQUOR_DATA_DIR=data)
        env.pop("LEXIQUOR_BACKEND_DB", None)
        if server_url:
            env["LEXIQUOR_SERVER"] = server_url
        else:
            env.pop("LEXIQUOR_SERVER", None)
        self.process = session.spawn([session.game, "--headless"], env, stdin=subprocess.PIPE,
                                     stdout=subprocess.PIPE, stderr=open(data + ".log", "w"))
        self.out = Lines(self.process.stdout, data + ".out")
        self.out.until("start of " + name, lambda l: l.startswith("Lexiquor runs headless"), 30)

    def send(self, line):
        self.process.stdin.write(line + "\n")
        self.process.stdin.flush()

    def show(self):
        """What the screen shows, one stripped line each ("[Scene]" first)."""
        self.send("show")
        self.send(".")  # an unknown command: its answer marks the end of the listing
        lines = self.out.until("screen of " + self.name, lambda l: l.startswith("commands:"), 30)
        start = max(i for i, l in enumerate(lines) if l.startswith("["))
        return [l.strip() for l in lines[start:-1]]

    def press(self, path):
        self.send("press " + path)
        return self.answer_to(path) == "pressed " + path

    def answer_to(self, path):
        return self.out.until("answer to " + path, lambda l: l.endswith(" " + path), 30)[-1]

    def type(self, path, text):
        self.send("type %s %s" % (path, text))
        answer = self.out.until("answer to typing", lambda l: l.endswith(" " + path), 30)[-1]
        if answer != "typed into " + path:
            raise Failure("%s: %s" % (self.name, answer))

    def must_press(self, path):
        if not self.press(path):
            raise Failure("%s cannot press %s; it shows:\n%s" % (self.name, path, "\n".join(self.show())))

    def wait_for(self, what, check, seconds):
        """The screen for which check(screen) holds, polling `show`."""
        last = []

        def shown():
            last[:] = self.show()
            return last if check(last) else None

        try:
            return wait_until("%s to show %s" % (self.name, what), shown, seconds)
        except Failure as failure:
            raise Failure("%s; the screen:\n%s" % (failure, "\n".join(last))) from None

    def wait_for_text(self, text, seconds):
        return self.wait_for(text, lambda screen: text in screen, seconds)

    def quit(self):
        """Ends the game by its own command; it must end cleanly."""
        self.send("quit")
        self.out.until("end of " + self.name, lambda l: l == "Lexiquor ended.", 30)
        status = self.process.wait(30)
        if status != 0:
            raise Failure("%s ended with status %d" % (self.name, status))

    def save(self):
        with open(os.path.join(self.data, "SaveFile.json"), encoding="utf-8") as file:
            return json.load(file)


class Session:
    """A temporary folder holding the server's working folder and the games' data folders."""

    def __init__(self):
        # The programs, as the test's command line names them.
        self.game, self.server_program, self.admin_program = map(os.path.abspath, sys.argv[1:4])
        self.root = tempfile.mkdtemp(prefix="lexiquor-online-")
        self.processes = []
        self.players = 0
        self.server = None
        self.url = None
        self.port = None

    def __enter__(self):
        return self

    def __exit__(self, *_):
        for process in self.processes:
            if process.poll() is None:
                process.kill()
            process.wait()
        shutil.rmtree(self.root, ignore_errors=True)
        return False

    def spawn(self, command, env=None, **options):
        process = subprocess.Popen(command, env=env, text=True, encoding="utf-8", preexec_fn=_die_with_parent, **options)
        self.processes.append(process)
        return process

    def start_server(self):
        folder = os.path.join(self.root, "server")
        os.makedirs(folder, exist_ok=True)
        self.server = self.spawn([self.server_program, "--port", "0"], cwd=folder, stderr=subprocess.PIPE)
        lines = Lines(self.server.stderr, os.path.join(self.root, "server.log"))
        said = lines.until("listening line of the server", lambda l: "listening on 127.0.0.1:" in l, 30)[-1]
        self.port = int(re.search(r"listening on 127\.0\.0\.1:(\d+)", said).group(1))
        self.url = "ws://127.0.0.1:%d" % self.port
        self.database = os.path.join(folder, "lexiquor-server.db")

    def metric(self, name):
        with urllib.request.urlopen("http://127.0.0.1:%d/metrics" % self.port, timeout=5) as answer:
            for line in answer.read().decode().splitlines():
                if line.startswith(name + " "):
                    return float(line.split()[1])
        raise Failure("no metric " + name)

    def player(self, name, exp=50, lives=5, online=True, data=None, bonus_taken=True):
        """A game whose save holds a named player with `exp` and `lives`, who has had today's login
        bonus unless `bonus_taken` is false."""
        self.players += 1
        data = data or os.path.join(self.root, "player-%d" % self.players)
        if not os.path.exists(data):
            os.makedirs(data, mode=0o700)
            record = "%d,%d,0,0,%s,%s" % (exp, lives, name, time.strftime("%Y/%m/%d") if bonus_taken else "")
            with open(os.path.join(data, "SaveFile.json"), "w", encoding="utf-8") as file:
                json.dump({"player_data": {"type": "string", "value": record}}, file, ensure_ascii=False)
        return Game(self, name, data, self.url if online else None)

    def rows(self, class_name):
        """The rows of a class on the server as lexiquor-backend-admin lists them: {field: "type value"} each."""
        rows = []
        for line in self.admin("rows", class_name).splitlines():
            if " owner " in line:
                rows.append({})
            elif line.startswith("  ") and rows:
                field, value = line.strip().split(" ", 1)
                rows[-1][field] = value
        return rows

    def admin(self, *arguments):
        done = subprocess.run([self.admin_program, "--db", self.database, *arguments], capture_output=True, text=True,
                              encoding="utf-8", timeout=30)
        if done.returncode != 0:
            raise Failure("lexiquor-backend-admin %s: %s" % (" ".join(arguments), done.stderr))
        return done.stdout


def admin_text(text):
    """A text as lexiquor-backend-admin prints it: bytes beyond printable ASCII as \\xNN."""
    return "".join("\\\\" if b == 92 else chr(b) if 32 <= b < 127 else "\\x%02x" % b for b in text.encode())


def _stop(signum, _frame):
    raise Failure("stopped by signal %d" % signum)


def run(test):
    """Runs test(session) and reports as CTest reads it: exit status 0 when it passed."""
    signal.signal(signal.SIGTERM, _stop)  # a time-out's stop still cleans up
    started = time.monotonic()
    with Session() as session:
        try:
            test(session)
        except Exception as error:  # every failure, with what the games said
            print("FAILED after %.1f s: %s" % (time.monotonic() - started, error))
            for name in sorted(os.listdir(session.root)):
                path = os.path.join(session.root, name)
                if name.endswith(".log") and os.path.isfile(path):
                    with open(path, encoding="utf-8", errors="replace") as file:
                        print("--- last lines of %s ---\n%s" % (name, "".join(file.readlines()[-25:])))
            sys.exit(1)
    print("passed in %.1f s" % (time.monotonic() - started))
