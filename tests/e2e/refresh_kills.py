#!/usr/bin/env python3
"""The real board killed with SIGKILL at random moments of its refresh, and started
again each time: before the download, during it, right after its last byte (the
check and the replacement), and once the new catalogue is in place. After every
kill data/fbase.mdb is the old or the new catalogue byte for byte, the next start
leaves no temporary file beside it, and the board reaches its main screen.

    refresh_kills.py BOARD FBASE_BUILD DEMO [--kills N] [--seed S] [--signed]

The update server trickles the catalogue that is not on disk, so every refresh
has something new to install. --signed: the board has a CatalogueKey and the
server the catalogue's signature, made by Debian's minisign with a sequence that
grows each round; after every start data/fbase.mdb.minisig, once there, is the
signature of data/fbase.mdb, as minisign -V says. Run inside xvfb-run."""

import argparse
import http.server
import os
import random
import signal
import subprocess
import sys
import tempfile
import threading
import time

from catalogue import make_catalogue
from refresh import main_window, publish, read, start_board
from xwindows import close

KEPT = {"fbase.mdb", "fbase.mdb.validators"}
PHASES = ("before the download", "during the download", "after the last byte", "after the replacement")


class Trickle(http.server.BaseHTTPRequestHandler):
    """Sends the body in small pieces and tells how far it has got."""

    def do_GET(self):
        s = self.server
        if self.path.endswith(".minisig"):
            self.send_response(200 if s.signature else 404)
            self.send_header("Content-Length", str(len(s.signature)))
            self.end_headers()
            self.wfile.write(s.signature)
            return
        body = s.body
        s.sent = 0
        s.asked.set()
        self.send_response(200)
        self.send_header("Content-Length", str(len(body)))
        # Validators, so the board also writes the file that describes what it installed.
        self.send_header("ETag", '"%08x"' % (hash(body) & 0xFFFFFFFF))
        self.end_headers()
        piece = max(4096, len(body) // 60)
        try:
            for at in range(0, len(body), piece):
                if at:
                    time.sleep(0.01)
                self.wfile.write(body[at:at + piece])
                self.wfile.flush()
                s.sent = at + len(body[at:at + piece])
            s.done.set()
        except OSError:
            pass

    def log_message(self, *args):
        pass


def others(data):
    return sorted(set(os.listdir(data)) - KEPT - {"fbase.mdb.minisig"})


def signature(keys, body, sequence):
    """minisign's signature of `body` with the trusted comment the board reads."""
    path = os.path.join(keys, "body")
    with open(path, "wb") as f:
        f.write(body)
    subprocess.run(["minisign", "-S", "-s", os.path.join(keys, "k.key"), "-m", path, "-t",
                    f"size:{len(body)} sequence:{sequence}"], check=True, stdout=subprocess.DEVNULL)
    return read(path + ".minisig")


def pair_holds(keys, catalogue):
    sig = catalogue + ".minisig"
    return not os.path.exists(sig) or subprocess.run(
        ["minisign", "-V", "-q", "-p", os.path.join(keys, "k.pub"), "-m", catalogue, "-x", sig],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0


def wait(what, condition, seconds=30):
    deadline = time.time() + seconds
    while time.time() < deadline:
        if condition():
            return True
        time.sleep(0.002)
    sys.exit(f"timed out waiting for {what}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("board")
    parser.add_argument("fbase_build")
    parser.add_argument("demo")
    parser.add_argument("--kills", type=int, default=100)
    parser.add_argument("--seed", type=int, default=int(time.time()))
    parser.add_argument("--signed", action="store_true")
    args = parser.parse_args()
    binary, fbase_build, demo = (os.path.abspath(a) for a in (args.board, args.fbase_build, args.demo))
    chance = random.Random(args.seed)
    print(f"seed {args.seed}, {args.kills} kills")

    with tempfile.TemporaryDirectory() as work, tempfile.TemporaryDirectory() as site, \
            tempfile.TemporaryDirectory() as keys:
        key = None
        if args.signed:
            subprocess.run(["minisign", "-G", "-W", "-p", os.path.join(keys, "k.pub"), "-s",
                            os.path.join(keys, "k.key")], check=True, stdout=subprocess.DEVNULL)
            key = read(os.path.join(keys, "k.pub")).decode().splitlines()[1]
        make_catalogue(work, fbase_build, demo)
        data = os.path.join(work, "data")
        catalogue = os.path.join(data, "fbase.mdb")
        first = read(catalogue)
        second = publish(fbase_build, demo, site)
        if first == second:
            sys.exit("the published catalogue is the old one")
        print(f"catalogues of {len(first)} and {len(second)} bytes")

        server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Trickle)
        server.daemon_threads = True
        threading.Thread(target=server.serve_forever, daemon=True).start()
        url = f"http://127.0.0.1:{server.server_address[1]}/fbase.mdb"

        found = {p: {"old": 0, "new": 0} for p in PHASES}
        left_by_kills = 0
        left = set()
        install = None  # seconds from the last byte to the new catalogue in place, the longest seen
        started = time.time()
        board = None
        try:
            for kill in range(args.kills + 1):
                old = read(catalogue)
                if old not in (first, second):
                    sys.exit(f"kill {kill}: data/fbase.mdb is neither catalogue")
                new = second if old == first else first
                server.body, server.sent = new, 0
                server.signature = signature(keys, new, kill + 1) if key else b""
                server.asked, server.done = threading.Event(), threading.Event()

                board = start_board(binary, work, url, key)
                dpy, window = main_window(board)
                shown = time.time()
                # The start has swept what the last kill left, and the refresh has not begun yet.
                if others(data):
                    sys.exit(f"kill {kill}: left in data/ after a start: {others(data)}")
                if key and not pair_holds(keys, catalogue):
                    sys.exit(f"kill {kill}: data/fbase.mdb.minisig is not the signature of data/fbase.mdb")
                if kill == args.kills:
                    break

                phase = chance.choice(PHASES)
                if phase == PHASES[0]:
                    time.sleep(max(0.0, chance.uniform(0, 4.8) - (time.time() - shown)))
                elif phase == PHASES[1]:
                    wait("the request", server.asked.is_set)
                    goal = chance.randrange(len(new))
                    wait("the body", lambda: server.sent >= goal or server.done.is_set())
                elif phase == PHASES[2]:
                    # Somewhere in the check, the rename, the reopen and the validators' writing.
                    wait("the last byte", server.done.is_set)
                    time.sleep(chance.uniform(0, 1.5 * install if install else 0.05))
                else:
                    wait("the last byte", server.done.is_set)
                    last_byte = time.time()
                    wait("the new catalogue", lambda: read(catalogue) == new)
                    install = max(install or 0, time.time() - last_byte)
                    time.sleep(chance.uniform(0, 0.5))
                board.send_signal(signal.SIGKILL)
                board.wait()
                board = None

                now = read(catalogue)
                if now == old:
                    found[phase]["old"] += 1
                elif now == new:
                    found[phase]["new"] += 1
                else:
                    sys.exit(f"kill {kill} {phase}: data/fbase.mdb is neither the old nor the new catalogue")
                print(f"kill {kill + 1} {phase}: the {'old' if now == old else 'new'} catalogue"
                      f"{', left ' + ' '.join(others(data)) if others(data) else ''}", flush=True)
                left.update(others(data))
                if others(data):
                    left_by_kills += 1

            close(dpy, window)
            if board.wait(timeout=10) != 0:
                sys.exit(f"the board ended with status {board.returncode}")
            board = None
        finally:
            if board and board.poll() is None:
                board.kill()
            server.shutdown()
            server.server_close()

    for phase in PHASES:
        f = found[phase]
        print(f"  {phase}: {f['old'] + f['new']} kills, {f['old']} left the old catalogue, {f['new']} the new one")
    print(f"  {left_by_kills} kills left a temporary file (such as {', '.join(sorted(left)[:3]) or 'none'}), "
          "every one gone at the next start")
    if install is not None:
        print(f"  the new catalogue was in place at most {install * 1000:.0f} ms after the last byte left the server")
    print(f"ok: {args.kills} kills in {time.time() - started:.0f} s; the catalogue was always whole, "
          "and the board reached its main screen after each")


if __name__ == "__main__":
    main()
