#!/usr/bin/env python3
"""The real board and an update server as an operator sets one up: a catalogue
built with fbase-build, published by python3's static web server, the address
in vestograd.ini. The board installs it about five seconds after start. Then a
board killed in the middle of a slow download: its catalogue is the old one byte
for byte, and the next start removes what the download left. Run inside xvfb-run."""

import functools
import glob
import http.server
import os
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time

from catalogue import UNANSWERED, make_catalogue
from xwindows import close, find_window, x11

TITLE = "ВЕСТОГРАД - 2.0.0.4"
NEW_ROW = '"40-00-00","Новая организация",,"улица Мира","1",,,"всё",\n'


def read(path):
    with open(path, "rb") as f:
        return f.read()


def wait_for(what, condition, seconds=20):
    deadline = time.time() + seconds
    while time.time() < deadline:
        if condition():
            return
        time.sleep(0.1)
    sys.exit(f"timed out waiting for {what}")


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def publish(fbase_build, demo, folder, key=None, row=NEW_ROW, date=None):
    """The demo catalogue with one more organisation, as the server's fbase.mdb; signed with the
    secret key `key` into fbase.mdb.minisig when given; `date` (SOURCE_DATE_EPOCH) makes another
    file of the same sources, which build the same bytes."""
    source = os.path.join(folder, "source")
    shutil.copytree(demo, source)
    with open(os.path.join(source, "org.csv"), "a", encoding="utf-8") as f:
        f.write(row)
    signing = ["--sign", key] if key else []
    env = dict(os.environ, SOURCE_DATE_EPOCH=date) if date else None
    subprocess.run([fbase_build, *signing, "--out", os.path.join(folder, "fbase.mdb"), source],
                   check=True, stdout=subprocess.DEVNULL, env=env)
    shutil.rmtree(source)
    return read(os.path.join(folder, "fbase.mdb"))


def start_board(binary, work, url, catalogue_key=None, board_name=None):
    with open(os.path.join(work, "vestograd.ini"), "w") as f:
        f.write(f"UpdateServerUrl={url}\n")
        if catalogue_key:
            f.write(f"CatalogueKey={catalogue_key}\n")
        if board_name:
            f.write(f"BoardName={board_name}\n")
    env = dict(os.environ)
    env.pop("QT_QPA_PLATFORM", None)
    return subprocess.Popen([binary], cwd=work, env=env)


def main_window(board):
    dpy = x11.XOpenDisplay(None)
    if not dpy:
        sys.exit("no X display")
    deadline = time.time() + 20
    while time.time() < deadline:
        if board.poll() is not None:
            sys.exit(f"the board ended early with status {board.returncode}")
        window = find_window(dpy, TITLE)
        if window is not None:
            return dpy, window
        time.sleep(0.1)
    sys.exit(f"no window titled {TITLE!r}")


def close_board(board):
    dpy, window = main_window(board)
    close(dpy, window)
    if board.wait(timeout=10) != 0:
        sys.exit(f"the board ended with status {board.returncode}")


def published_on_a_static_server(binary, fbase_build, demo):
    with tempfile.TemporaryDirectory() as work, tempfile.TemporaryDirectory() as site:
        make_catalogue(work, fbase_build, demo)
        catalogue = os.path.join(work, "data", "fbase.mdb")
        old = read(catalogue)
        new = publish(fbase_build, demo, site)
        if new == old:
            sys.exit("the published catalogue is the old one")
        port = free_port()
        server = subprocess.Popen([sys.executable, "-m", "http.server", str(port), "--bind", "127.0.0.1",
                                   "--directory", site], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        board = None
        try:
            wait_for("the web server", lambda: socket.socket().connect_ex(("127.0.0.1", port)) == 0)
            board = start_board(binary, work, f"http://127.0.0.1:{port}/fbase.mdb")
            main_window(board)
            started = time.time()
            # The validators are written once the new catalogue is in place.
            wait_for("the refresh", lambda: os.path.exists(catalogue + ".validators"))
            if time.time() - started < 3:
                sys.exit("the refresh ran long before its five seconds")
            if read(catalogue) != new:
                sys.exit("the catalogue is not the published one")
            if sorted(os.listdir(os.path.dirname(catalogue))) != ["fbase.mdb", "fbase.mdb.validators"]:
                sys.exit(f"left in data/: {os.listdir(os.path.dirname(catalogue))}")
            close_board(board)
        finally:
            if board and board.poll() is None:
                board.kill()
            server.terminate()
            server.wait()


class SlowHandler(http.server.BaseHTTPRequestHandler):
    """Sends the catalogue a few kilobytes at a time, and tells when half is out."""

    def do_GET(self):
        body = self.server.body
        self.send_response(200)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        try:
            for at in range(0, len(body), 4096):
                self.wfile.write(body[at:at + 4096])
                self.wfile.flush()
                if at >= len(body) // 2:
                    self.server.half_sent.set()
                time.sleep(0.02)
        except OSError:
            pass

    def log_message(self, *args):
        pass


def killed_in_the_middle(binary, fbase_build, demo):
    with tempfile.TemporaryDirectory() as work, tempfile.TemporaryDirectory() as site:
        make_catalogue(work, fbase_build, demo)
        data = os.path.join(work, "data")
        catalogue = os.path.join(data, "fbase.mdb")
        old = read(catalogue)
        server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), SlowHandler)
        server.body = publish(fbase_build, demo, site)
        server.half_sent = threading.Event()
        threading.Thread(target=server.serve_forever, daemon=True).start()
        url = f"http://127.0.0.1:{server.server_address[1]}/fbase.mdb"
        board = None
        try:
            board = start_board(binary, work, url)
            if not server.half_sent.wait(30):
                sys.exit("the board did not start the download")
            board.send_signal(signal.SIGKILL)
            board.wait()
            if read(catalogue) != old:
                sys.exit("a killed download changed the catalogue")
            left = [p for p in glob.glob(os.path.join(data, "*")) if p != catalogue]
            if not left:
                sys.exit("nothing of the download was on disk when the board was killed")

            # The next start: what the killed run left is gone, the catalogue is still the old one.
            server.shutdown()
            server.server_close()
            board = start_board(binary, work, UNANSWERED)
            main_window(board)
            if os.listdir(data) != ["fbase.mdb"]:
                sys.exit(f"left in data/ after a restart: {os.listdir(data)}")
            if read(catalogue) != old:
                sys.exit("the catalogue changed after a restart")
            close_board(board)
        finally:
            if board and board.poll() is None:
                board.kill()


def main():
    binary, fbase_build, demo = (os.path.abspath(a) for a in sys.argv[1:4])
    published_on_a_static_server(binary, fbase_build, demo)
    killed_in_the_middle(binary, fbase_build, demo)
    print("ok: a published catalogue installed; a killed download lost nothing")


if __name__ == "__main__":
    main()
