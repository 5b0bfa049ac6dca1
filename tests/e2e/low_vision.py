#!/usr/bin/env python3
"""The low-vision mode on the real board: with LowVision=1 the main screen's button turns
every screen dark-grounded (the general directory too), and a second tap brings the normal
look back. Each look is read off the window's pixels. Run inside xvfb-run."""

import os
import subprocess
import sys
import tempfile
import time

from catalogue import make_catalogue
from xwindows import click, close, find_window, wait_for

MAIN = "ВЕСТОГРАД - 2.0.0.4"
DIRECTORY = "Общая справочная система"
BUTTON = (770, 80)  # "Версия для слабовидящих", in the main window
DIRECTORY_TILE = (67, 59)
BACK = (91, 25)  # "Вернуться" on the general directory


def dark_share(window):
    """The share of the window's pixels that are near black, from a grab of it."""
    ppm = subprocess.run(["import", "-window", str(window), "ppm:-"], capture_output=True, check=True).stdout
    # P6, width, height, maximum, then the pixels.
    fields, at = [], 0
    while len(fields) < 4:
        while ppm[at:at + 1].isspace():
            at += 1
        start = at
        while not ppm[at:at + 1].isspace():
            at += 1
        fields.append(ppm[start:at])
    pixels = ppm[at + 1:]
    dark = sum(1 for i in range(0, len(pixels) - 2, 3 * 7) if max(pixels[i:i + 3]) < 24)
    return dark / max(1, len(range(0, len(pixels) - 2, 3 * 7)))




def main():
    binary, fbase_build, demo = (os.path.abspath(a) for a in sys.argv[1:4])
    with tempfile.TemporaryDirectory() as work:
        with open(os.path.join(work, "vestograd.ini"), "w", encoding="utf-8") as f:
            f.write("[General]\nLowVision=1\n")
        make_catalogue(work, fbase_build, demo)
        env = dict(os.environ)
        env.pop("QT_QPA_PLATFORM", None)
        board = subprocess.Popen([binary], cwd=work, env=env)
        try:
            from xwindows import x11
            dpy = x11.XOpenDisplay(None)
            if not dpy:
                sys.exit("no X display")
            main_window = wait_for("the main window", lambda: find_window(dpy, MAIN), board)
            time.sleep(1)
            if dark_share(main_window) > 0.2:
                sys.exit("the normal look is dark before the button is tapped")
            click(dpy, main_window, *BUTTON)
            wait_for("the low-vision look", lambda: dark_share(main_window) > 0.6, board, seconds=10)
            click(dpy, main_window, *DIRECTORY_TILE)
            directory = wait_for("the general directory", lambda: find_window(dpy, DIRECTORY), board)
            wait_for("the general directory dark", lambda: dark_share(directory) > 0.6, board, seconds=10)
            click(dpy, directory, *BACK)
            main_window = wait_for("the main window again", lambda: find_window(dpy, MAIN), board)
            click(dpy, main_window, *BUTTON)
            wait_for("the normal look again", lambda: dark_share(main_window) < 0.2, board, seconds=10)
            close(dpy, main_window)
            status = board.wait(timeout=10)
            if status != 0:
                sys.exit(f"the board ended with status {status}")
            print("ok: dark on the button, on the next screen too, light again on the second tap")
        finally:
            if board.poll() is None:
                board.kill()


if __name__ == "__main__":
    main()
