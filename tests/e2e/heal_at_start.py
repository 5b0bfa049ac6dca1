#!/usr/bin/env python3
"""A board whose own catalogue does not open (none there, a damaged file, another password)
asks its update server for one before it gives up: with a good catalogue published it
starts on that catalogue, after a window saying "Загрузка каталога…"; the file it installs
is the published one, byte for byte. Run inside xvfb-run."""

import functools
import http.server
import os
import subprocess
import sys
import tempfile
import threading
import time

from xwindows import close, find_window, x11

MAIN = "ВЕСТОГРАД - 2.0.0.4"
BOX = "Вестоград Братска"
BOARD_PASSWORD = "20110301"


def no_file(work):
    pass


def damaged(work):
    os.makedirs(os.path.join(work, "data"), exist_ok=True)
    with open(os.path.join(work, "data", "fbase.mdb"), "wb") as f:
        f.write(b"PK\x03\x04" + b"\0" * 8192)


def another_password(work, fbase_build, demo):
    # The catalogue of the password the board had before its settings changed.
    os.makedirs(os.path.join(work, "data"), exist_ok=True)
    subprocess.run([fbase_build, "--quiet", "--password-file", write(work, "old-password", "93517286\n"),
                    "--out", os.path.join(work, "data", "fbase.mdb"), demo], check=True)


def write(work, name, text):
    path = os.path.join(work, name)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    return path


def serve(folder):
    handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=folder)
    handler.log_message = lambda *args: None
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def run_case(binary, fbase_build, demo, name, prepare, key=None):
    """`key`: None, no CatalogueKey; "signed" or "unsigned", a board with a key and a
    catalogue published signed by it or not signed at all."""
    with tempfile.TemporaryDirectory() as work:
        site = os.path.join(work, "site")
        os.makedirs(site)
        password_file = write(work, "password", BOARD_PASSWORD + "\n")
        settings = ""
        signing = []
        if key:
            secret = os.path.join(work, "keys", "catalogue.key")
            os.makedirs(os.path.dirname(secret))
            line = subprocess.run([fbase_build, "--quiet", "--new-key", secret, "--no-key-password"], check=True,
                                  capture_output=True, text=True).stdout.strip()
            settings = f"CatalogueKey={line}\n"
            if key == "signed":
                signing = ["--sign", secret]
        subprocess.run([fbase_build, "--quiet", "--password-file", password_file, *signing,
                        "--out", os.path.join(site, "fbase.mdb"), demo], check=True)
        published = open(os.path.join(site, "fbase.mdb"), "rb").read()
        if prepare is another_password:
            prepare(work, fbase_build, demo)
        else:
            prepare(work)
        server = serve(site)
        write(work, "vestograd.ini", f"[General]\nDatabasePassword={BOARD_PASSWORD}\n{settings}"
              f"UpdateServerUrl=http://127.0.0.1:{server.server_address[1]}/fbase.mdb\n")
        env = dict(os.environ)
        env.pop("QT_QPA_PLATFORM", None)
        board = subprocess.Popen([binary], cwd=work, env=env, stderr=subprocess.PIPE)
        try:
            dpy = x11.XOpenDisplay(None)
            if not dpy:
                sys.exit("no X display")
            deadline = time.time() + 30
            if key == "unsigned":
                # Not what its key signed: the start-up error as before, and nothing installed.
                while find_window(dpy, BOX) is None:
                    if board.poll() is not None or time.time() > deadline:
                        sys.exit(f"{name}: no error box")
                    time.sleep(0.1)
                if find_window(dpy, MAIN) is not None:
                    sys.exit(f"{name}: the main window is shown")
                close(dpy, find_window(dpy, BOX))
                if board.wait(timeout=10) != 1:
                    sys.exit(f"{name}: status {board.returncode}, expected 1")
                path = os.path.join(work, "data", "fbase.mdb")
                if os.path.exists(path) and open(path, "rb").read() == published:
                    sys.exit(f"{name}: the unsigned catalogue was installed")
                return
            while find_window(dpy, MAIN) is None:
                if board.poll() is not None:
                    err = board.stderr.read().decode("utf-8", "replace")
                    sys.exit(f"{name}: ended with status {board.returncode} before the main window: {err!r}")
                if time.time() > deadline:
                    sys.exit(f"{name}: no main window")
                time.sleep(0.1)
            installed = open(os.path.join(work, "data", "fbase.mdb"), "rb").read()
            if installed != published:
                sys.exit(f"{name}: the catalogue in place is not the published one")
        finally:
            board.kill()
            board.wait()
            server.shutdown()
        err = board.stderr.read().decode("utf-8", "replace")
        if "обновлён" not in err:
            sys.exit(f"{name}: no journal line of the install: {err!r}")
        if BOARD_PASSWORD in err or "93517286" in err:
            sys.exit(f"{name}: a password is in the log: {err!r}")


def main():
    binary, fbase_build, demo = (os.path.abspath(a) for a in sys.argv[1:4])
    cases = [("no catalogue", no_file, None), ("a damaged file", damaged, None),
             ("another password", another_password, None), ("a damaged file, signed", damaged, "signed"),
             ("a damaged file, unsigned under a key", damaged, "unsigned")]
    for name, prepare, key in cases:
        run_case(binary, fbase_build, demo, name, prepare, key)
    print(f"ok: {len(cases)} boards at start: healed by their update server, or refused what their key did not sign")


if __name__ == "__main__":
    main()
