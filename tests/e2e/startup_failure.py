#!/usr/bin/env python3
"""Starts the real board on catalogues it cannot open: each time an error box
captioned with the application title comes up before any screen, the same
message goes to standard error, naming the file and the cause and never the
password, and the board ends with a failure status once the box is closed.
Run inside xvfb-run."""

import os
import subprocess
import sys
import tempfile
import time

from catalogue import UNANSWERED, make_catalogue
from xwindows import close, find_window, x11

BOX = "Вестоград Братска"
MAIN = "ВЕСТОГРАД - 2.0.0.4"
PASSWORD = "93517286"


def no_file(work, fbase_build, demo):
    pass


def not_a_database(work, fbase_build, demo):
    os.makedirs(os.path.join(work, "data"))
    with open(os.path.join(work, "data", "fbase.mdb"), "wb") as f:
        f.write(b"PK\x03\x04" + b"\0" * 8192)


def wrong_password(work, fbase_build, demo):
    # Built with one password, opened with another.
    ini = os.path.join(work, "vestograd.ini")
    with open(ini, "w") as f:
        f.write(f"DatabasePassword={PASSWORD}\n")
    make_catalogue(work, fbase_build, demo)
    with open(ini, "w") as f:
        f.write("DatabasePassword=11112222\n")


CASES = [
    (no_file, "не найден"),
    (not_a_database, "не файл базы данных"),
    (wrong_password, "пароль базы данных не подходит"),
]


def no_update_server(work):
    """An update server that does not answer, so no catalogue can be fetched in its place."""
    ini = os.path.join(work, "vestograd.ini")
    settings = open(ini, encoding="utf-8").read() if os.path.exists(ini) else ""
    if "UpdateServerUrl" not in settings:
        with open(ini, "a", encoding="utf-8") as f:
            f.write(("" if settings.endswith("\n") or not settings else "\n") + f"UpdateServerUrl={UNANSWERED}\n")


def run_case(binary, fbase_build, demo, prepare, cause):
    with tempfile.TemporaryDirectory() as work:
        prepare(work, fbase_build, demo)
        no_update_server(work)
        env = dict(os.environ)
        env.pop("QT_QPA_PLATFORM", None)
        board = subprocess.Popen([binary], cwd=work, env=env, stderr=subprocess.PIPE)
        try:
            dpy = x11.XOpenDisplay(None)
            if not dpy:
                sys.exit("no X display")
            box = None
            deadline = time.time() + 20
            while box is None and time.time() < deadline:
                if board.poll() is not None:
                    sys.exit(f"{prepare.__name__}: ended with status {board.returncode} before any box")
                box = find_window(dpy, BOX)
                time.sleep(0.1)
            if box is None:
                sys.exit(f"{prepare.__name__}: no box titled {BOX!r}")
            if find_window(dpy, MAIN) is not None:
                sys.exit(f"{prepare.__name__}: the main window is shown")
            close(dpy, box)
            try:
                status = board.wait(timeout=10)
            except subprocess.TimeoutExpired:
                sys.exit(f"{prepare.__name__}: the board did not end when the box was closed")
            err = board.stderr.read().decode("utf-8", "replace")
            if status != 1:
                sys.exit(f"{prepare.__name__}: status {status}, expected 1")
            for wanted in ("fbase.mdb", cause):
                if wanted not in err:
                    sys.exit(f"{prepare.__name__}: {wanted!r} not in standard error: {err!r}")
            if PASSWORD in err or "11112222" in err:
                sys.exit(f"{prepare.__name__}: the password is in the message: {err!r}")
        finally:
            if board.poll() is None:
                board.kill()
                board.wait()


def main():
    binary, fbase_build, demo = (os.path.abspath(a) for a in sys.argv[1:4])
    for prepare, cause in CASES:
        run_case(binary, fbase_build, demo, prepare, cause)
    print(f"ok: {len(CASES)} catalogues refused with a box, a message and status 1")


if __name__ == "__main__":
    main()
