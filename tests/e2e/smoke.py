#!/usr/bin/env python3
"""Starts the real board under X on the demo catalogue, finds its main window by
title, checks the client area, walks by mouse clicks to the ads table and the
crossing board and back, closes the main window as a window manager would and
expects the program to end. Run inside xvfb-run."""

import os
import subprocess
import sys
import tempfile
import time

from catalogue import make_catalogue
from xwindows import click, close, find_window, size, x11

TITLE = "ВЕСТОГРАД - 2.0.0.4"
CLIENT = (904, 606)
HUB = "Все объявления города"
ADS = "Все объявления нашего города"
CROSSING = "Book-crossing & Thing-crossing"

# (window, what is clicked, where in the window, or None to close it; the window shown next)
WALK = [
    (TITLE, "the ads tile", (178, 59), HUB),
    (HUB, "the ads table tile", (70, 304), ADS),
    (ADS, "Закрыть таблицу", (82, 28), HUB),
    (HUB, "the crossing tile", (182, 304), CROSSING),
    (CROSSING, "the close button of the caption bar", None, HUB),
    (HUB, "Вернуться", (91, 25), TITLE),
]


def wait_window(dpy, board, title, seconds=20):
    deadline = time.time() + seconds
    while time.time() < deadline:
        if board.poll() is not None:
            sys.exit(f"the board ended early with status {board.returncode}")
        window = find_window(dpy, title)
        if window is not None:
            return window
        time.sleep(0.1)
    return None


def walk(dpy, board):
    for title, what, at, target in WALK:
        window = find_window(dpy, title)
        if at is None:
            close(dpy, window)
        else:
            click(dpy, window, *at)
        shown = wait_window(dpy, board, target, seconds=10)
        if shown is None:
            sys.exit(f"{target!r} not shown after {what} on {title!r}")
        if find_window(dpy, title) is not None:
            sys.exit(f"{title!r} still shown after {what}")
        got = size(dpy, shown)
        if target != TITLE and got != (984, 606):
            sys.exit(f"{target!r}: client area {got}, expected (984, 606)")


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
            window = wait_window(dpy, board, TITLE)
            if window is None:
                sys.exit(f"no window titled {TITLE!r}")
            got = size(dpy, window)
            if got != CLIENT:
                sys.exit(f"client area {got}, expected {CLIENT}")
            walk(dpy, board)
            window = find_window(dpy, TITLE)
            close(dpy, window)
            try:
                status = board.wait(timeout=10)
            except subprocess.TimeoutExpired:
                sys.exit("the board did not end when its main window was closed")
            if status != 0:
                sys.exit(f"the board ended with status {status}")
            print(f"ok: window found, 904 x 606, {len(WALK)} moves by the pointer, ended on close")
        finally:
            if board.poll() is None:
                board.kill()


if __name__ == "__main__":
    main()
