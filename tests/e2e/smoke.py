#!/usr/bin/env python3
"""Starts the real board under X on the demo catalogue, finds its main window by
title, checks the client area, closes the window as a window manager would and
expects the program to end. Run inside xvfb-run."""

import os
import subprocess
import sys
import tempfile
import time

from catalogue import make_catalogue
from xwindows import close, find_window, size, x11

TITLE = "ВЕСТОГРАД - 2.0.0.4"
CLIENT = (904, 606)


def main():
    binary, fbase_build, demo = (os.path.abspath(a) for a in sys.argv[1:4])
    with tempfile.TemporaryDirectory() as work:
        make_catalogue(work, fbase_build, demo)
        env = dict(os.environ)
        env.pop("QT_QPA_PLATFORM", None)
        board = subprocess.Popen([binary], cwd=work, env=env)
        try:
            dpy = x11.XOpenDisplay(None)
            if not dpy:
                sys.exit("no X display")
            window = None
            deadline = time.time() + 20
            while window is None and time.time() < deadline:
                if board.poll() is not None:
                    sys.exit(f"the board ended early with status {board.returncode}")
                window = find_window(dpy, TITLE)
                time.sleep(0.1)
            if window is None:
                sys.exit(f"no window titled {TITLE!r}")
            got = size(dpy, window)
            if got != CLIENT:
                sys.exit(f"client area {got}, expected {CLIENT}")
            close(dpy, window)
            try:
                status = board.wait(timeout=10)
            except subprocess.TimeoutExpired:
                sys.exit("the board did not end when its main window was closed")
            if status != 0:
                sys.exit(f"the board ended with status {status}")
            print("ok: window found, 904 x 606, ended on close")
        finally:
            if board.poll() is None:
                board.kill()


if __name__ == "__main__":
    main()
