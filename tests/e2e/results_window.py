#!/usr/bin/env python3
"""The results window on a desktop under a window manager: minimised there through the
window manager, it comes back, shown and not iconic, with the visitor's next search.
Run inside under_window_manager.sh."""

import os
import subprocess
import sys
import tempfile
import time

from catalogue import make_catalogue
from xwindows import RETURN, click, find_window, press_key, wait_for, wm_state, x11

MAIN = "ВЕСТОГРАД - 2.0.0.4"
DIRECTORY = "Общая справочная система"
ORGANISATIONS = "Справочная книга - юридические лица"
RESULTS = "Результат поиска"






def search(dpy, board, organisations, latin):
    """Types into the directory's search box as keys on the Latin layout, then Enter."""
    click(dpy, organisations, 500, 23)
    time.sleep(0.3)
    for ch in latin:
        press_key(dpy, ord(ch))
    press_key(dpy, RETURN)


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
            main_window = wait_for("the main window", lambda: find_window(dpy, MAIN), board)
            time.sleep(0.5)
            click(dpy, main_window, 67, 59)
            directory = wait_for("the general directory", lambda: find_window(dpy, DIRECTORY), board)
            time.sleep(0.5)
            click(dpy, directory, 70, 304)
            organisations = wait_for("the organisation directory", lambda: find_window(dpy, ORGANISATIONS), board)
            time.sleep(0.5)
            search(dpy, board, organisations, "fgntrf")  # «аптека» on the Latin keys
            results = wait_for("the results window", lambda: find_window(dpy, RESULTS), board)
            wait_for("the results window shown", lambda: wm_state(results) == "Normal", board)
            subprocess.run(["xdotool", "windowminimize", str(results)], check=True)
            wait_for("the results window iconic", lambda: wm_state(results) == "Iconic", board)
            search(dpy, board, organisations, "fgntrf")
            wait_for("the results window back after the next search", lambda: wm_state(results) == "Normal", board)
            if find_window(dpy, RESULTS) != results:
                sys.exit("the results window is not mapped after the search")
            print("ok: the results window, minimised by the window manager, came back with the next search")
        finally:
            board.kill()
            board.wait()


if __name__ == "__main__":
    main()
