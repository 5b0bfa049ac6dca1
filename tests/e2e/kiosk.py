#!/usr/bin/env python3
"""The real board with Kiosk=1 on a terminal-sized X desktop under a window manager:
every screen frameless, at one factor and centred; the main window's close request
ignored and the other screens' moves kept; the website tile's QR code scanning back to
WebsiteUrl; SIGTERM ending it with status 0. Screenshots go to the folder named by
KIOSK_SHOTS, when set. Run inside under_window_manager.sh."""

import ctypes
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from catalogue import make_catalogue
from xwindows import Window, children, click, close, find_window, mapped, x11

MAIN = "ВЕСТОГРАД - 2.0.0.4"
HUB = "Все объявления города"
ADS = "Все объявления нашего города"
CROSSING = "Book-crossing & Thing-crossing"
DIRECTORY = "Общая справочная система"
# Ampersands, a query and a fragment: the code must keep every byte of it.
WEBSITE = "https://vestograd.example/news/?from=kiosk&lang=ru#top"

DESIGN = {MAIN: (904, 606), HUB: (984, 606), ADS: (984, 606), CROSSING: (984, 606), DIRECTORY: (984, 606)}

# (window, what is done, at where in design pixels or None to close it, the window shown next)
WALK = [
    (MAIN, "the directory tile", (67, 59), DIRECTORY),
    (DIRECTORY, "a close request", None, MAIN),
    (MAIN, "the ads tile", (178, 59), HUB),
    (HUB, "the ads table tile", (70, 304), ADS),
    (ADS, "Закрыть таблицу", (82, 28), HUB),
    (HUB, "the crossing tile", (182, 304), CROSSING),
    (CROSSING, "a close request", None, HUB),
    (HUB, "Вернуться", (91, 25), MAIN),
]
NEWS_TILE = (290, 59)

x11.XGetGeometry.restype = ctypes.c_int
x11.XTranslateCoordinates.restype = ctypes.c_int


def geometry(dpy, w):
    """The window's place on the root window and its size, in the X server's pixels."""
    root = Window()
    x, y = ctypes.c_int(), ctypes.c_int()
    width, height, border, depth = ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint()
    x11.XGetGeometry(dpy, w, ctypes.byref(root), ctypes.byref(x), ctypes.byref(y), ctypes.byref(width),
                     ctypes.byref(height), ctypes.byref(border), ctypes.byref(depth))
    rx, ry, child = ctypes.c_int(), ctypes.c_int(), Window()
    x11.XTranslateCoordinates(dpy, w, x11.XDefaultRootWindow(dpy), 0, 0, ctypes.byref(rx), ctypes.byref(ry),
                              ctypes.byref(child))
    return rx.value, ry.value, width.value, height.value


def frame_extents(window):
    out = subprocess.run(["xprop", "-id", str(window), "_NET_FRAME_EXTENTS"], capture_output=True, text=True).stdout
    if "=" not in out:
        return None
    return tuple(int(v) for v in out.split("=")[1].split(","))


def screen_size(dpy):
    return geometry(dpy, x11.XDefaultRootWindow(dpy))[2:]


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


def shoot(window, path):
    subprocess.run(["import", "-window", str(window), path], check=True)


def scan(png):
    """What zbarimg reads from the picture; None when it finds no code."""
    got = subprocess.run(["zbarimg", "--raw", "-q", png], capture_output=True)
    if got.returncode != 0:
        return None
    return got.stdout.decode("utf-8").rstrip("\n")


class Check:
    def __init__(self, dpy, factor, screen):
        self.dpy, self.factor, self.screen = dpy, factor, screen

    def screen_window(self, title, window):
        x, y, w, h = geometry(self.dpy, window)
        want_w, want_h = (round(d * self.factor) for d in DESIGN[title])
        if abs(w - want_w) > 1 or abs(h - want_h) > 1:
            sys.exit(f"{title!r}: {w} x {h}, expected {want_w} x {want_h} at {self.factor:.4f}")
        want_x, want_y = (self.screen[0] - w) / 2, (self.screen[1] - h) / 2
        if abs(x - want_x) > 1 or abs(y - want_y) > 1:
            sys.exit(f"{title!r} at {x}, {y}: not centred ({want_x}, {want_y})")
        extents = frame_extents(window)
        if extents not in (None, (0, 0, 0, 0)):
            sys.exit(f"{title!r}: the window manager framed it {extents}")

    def at(self, point):
        return tuple(int(round(c * self.factor + self.factor / 2)) for c in point)


def main():
    binary, fbase_build, demo = (os.path.abspath(a) for a in sys.argv[1:4])
    shots = os.environ.get("KIOSK_SHOTS")
    if shots:
        os.makedirs(shots, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        make_catalogue(work, fbase_build, demo)
        with open(os.path.join(work, "vestograd.ini"), "w", encoding="utf-8") as ini:
            ini.write(f"[General]\nKiosk=1\nWebsiteUrl={WEBSITE}\n")
        env = dict(os.environ)
        for name in ("QT_QPA_PLATFORM", "QT_SCALE_FACTOR", "QT_IM_MODULE"):
            env.pop(name, None)
        board = subprocess.Popen([binary], cwd=work, env=env)
        try:
            dpy = x11.XOpenDisplay(None)
            if not dpy:
                sys.exit("no X display")
            screen = screen_size(dpy)
            factor = min(screen[0] / 984, screen[1] / 606)
            check = Check(dpy, factor, screen)
            label = f"{screen[0]}x{screen[1]}"

            window = wait_window(dpy, board, MAIN)
            if window is None:
                sys.exit(f"no window titled {MAIN!r}")
            time.sleep(1)
            check.screen_window(MAIN, window)
            if shots:
                subprocess.run(["import", "-window", "root", os.path.join(shots, f"{label}-desktop.png")], check=True)
                shoot(window, os.path.join(shots, f"{label}-main.png"))

            # A visitor's Alt+F4 or close box: the board stays.
            close(dpy, window)
            time.sleep(2)
            if board.poll() is not None or find_window(dpy, MAIN) is None:
                sys.exit("a close request of the main window ended or hid the board")

            for step, (title, what, at, target) in enumerate(WALK, 1):
                window = find_window(dpy, title)
                if at is None:
                    close(dpy, window)
                else:
                    click(dpy, window, *check.at(at))
                shown = wait_window(dpy, board, target, seconds=10)
                if shown is None:
                    sys.exit(f"{target!r} not shown after {what} on {title!r}")
                time.sleep(0.5)
                check.screen_window(target, shown)
                if shots:
                    shoot(shown, os.path.join(shots, f"{label}-{step}.png"))

            # The website tile: its address as a code for the visitor's phone, closed by a tap.
            window = find_window(dpy, MAIN)
            click(dpy, window, *check.at(NEWS_TILE))
            with tempfile.TemporaryDirectory() as scratch:
                png = os.path.join(scratch, "qr.png")
                read = None
                deadline = time.time() + 10
                while read is None and time.time() < deadline:
                    time.sleep(0.3)
                    shoot(window, png)
                    read = scan(png)
                if read != WEBSITE:
                    sys.exit(f"the website code reads {read!r}, expected {WEBSITE!r}")
                if shots:
                    shutil.copy(png, os.path.join(shots, f"{label}-website-code.png"))
                click(dpy, window, *check.at((450, 300)))
                time.sleep(1)
                shoot(window, png)
                if scan(png) is not None:
                    sys.exit("a tap left the website code up")
            if board.poll() is not None:
                sys.exit("the board ended while showing the website code")

            board.send_signal(signal.SIGTERM)
            try:
                status = board.wait(timeout=15)
            except subprocess.TimeoutExpired:
                sys.exit("SIGTERM did not end the board")
            if status != 0:
                sys.exit(f"SIGTERM ended the board with status {status}")
            print(f"ok at {label}: factor {factor:.4f}, {len(WALK)} moves, code read, ended on SIGTERM")
        finally:
            if board.poll() is None:
                board.kill()


if __name__ == "__main__":
    main()
