#!/usr/bin/env python3
"""A visitor with a touch screen alone (it reaches the board as a mouse: taps and drags, no
key), on the real board with Kiosk=1 and OnScreenKeyboard=1 under a window manager: searches
with the on-screen keyboard and its Enter, reads and drags the results, finds them again after
the window manager minimised them, closes them with "Закрыть", and walks the screens and back.
The results window's extents and "Закрыть" are measured on the display as xwininfo does. Run
inside under_window_manager.sh."""

import os
import subprocess
import sys
import tempfile
import time

from catalogue import make_catalogue
from kiosk import geometry, screen_size, shoot
from xwindows import click, find_window, mapped, wait_for, wm_state, x11

MAIN = "ВЕСТОГРАД - 2.0.0.4"
DIRECTORY = "Общая справочная система"
HUB = "Все объявления города"
ADS = "Все объявления нашего города"
RESULTS = "Результат поиска"
FINGER = 44  # device pixels a target measures at least

# Design places of what is tapped.
DIRECTORY_TILE, ADS_TILE = (67, 59), (178, 59)
SEARCH_BOX = (300, 80, 394, 24)  # the general directory's and the hub's Edit1
ADS_TABLE_TILE, CLOSE_TABLE, RETURN = (70, 304), (82, 28), (91, 25)






def xwininfo_children(window):
    """(name, width, height) of each named window below `window`, as xwininfo -tree lists them."""
    out = subprocess.run(["xwininfo", "-tree", "-id", str(window)], capture_output=True, text=True).stdout
    found = []
    for line in out.splitlines():
        line = line.strip()
        if not line.startswith("0x") or '"' not in line:
            continue
        name = line.split('"')[1]
        size = line.rsplit(")", 1)[-1].split()[0]
        width, height = (int(v) for v in size.split("+")[0].split("x"))
        found.append((name, width, height))
    return found


class Picture:
    """A screenshot's pixels, read once through ImageMagick as a binary PPM."""

    def __init__(self, png):
        data = subprocess.run(["convert", png, "-depth", "8", "ppm:-"], capture_output=True, check=True).stdout
        fields, at = [], 0
        while len(fields) < 4:  # P6, width, height, maximum
            while data[at:at + 1].isspace():
                at += 1
            end = at
            while not data[end:end + 1].isspace():
                end += 1
            fields.append(data[at:end])
            at = end
        self.width, self.pixels = int(fields[1]), data[at + 1:]

    def __call__(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.pixels[i:i + 3])


def dark(rgb):
    return sum(rgb) < 3 * 90


class Touch:
    def __init__(self, dpy, board, scratch):
        self.dpy, self.board, self.scratch = dpy, board, scratch
        self.screen = screen_size(dpy)
        self.factor = min(self.screen[0] / 984, self.screen[1] / 606)
        self.root = x11.XDefaultRootWindow(dpy)

    def tap(self, title, point):
        window = find_window(self.dpy, title)
        if window is None:
            sys.exit(f"no window {title!r} to tap")
        click(self.dpy, window, *(int(round(c * self.factor + self.factor / 2)) for c in point))
        time.sleep(0.4)

    def tap_at(self, x, y):
        click(self.dpy, self.root, x, y)
        time.sleep(0.4)

    def drag(self, x, y, dy):
        subprocess.run(["xdotool", "mousemove", str(x), str(y), "mousedown", "1"], check=True)
        for step in range(1, 21):
            time.sleep(0.015)
            subprocess.run(["xdotool", "mousemove", str(x), str(y + dy * step // 20)], check=True)
        subprocess.run(["xdotool", "mouseup", "1"], check=True)
        time.sleep(1)

    def shot(self, name):
        png = os.path.join(self.scratch, name + ".png")
        subprocess.run(["import", "-window", "root", png], check=True)
        return png

    def keyboard(self):
        """The on-screen keyboard's box on the screen, found by its dark face; None when hidden."""
        pixel = Picture(self.shot("keyboard"))
        w, h = self.screen
        if not dark(pixel(w - 3, h - 3)):
            return None
        top = h - 3
        while top > 0 and dark(pixel(w - 3, top - 1)):
            top -= 1
        left = w - 3
        while left > 0 and dark(pixel(left - 1, h - 3)):
            left -= 1
        return left, top, w - left, h - top

    def key(self, box, row, index, count):
        """The centre of the index-th of count keys of equal width in a row of the keyboard's four."""
        left, top, width, height = box
        return left + int((index + 0.5) * width / count), top + int((row + 0.5) * height / 4)

    def search(self, title, letters):
        """Taps the screen's search box, then the letters of the Russian page's middle row, then Enter."""
        self.tap(title, (SEARCH_BOX[0] + SEARCH_BOX[2] // 2, SEARCH_BOX[1] + SEARCH_BOX[3] // 2))
        box = wait_for("the on-screen keyboard", self.keyboard, self.board)
        left, top, width, height = box
        if left < 0 or left + width > self.screen[0]:
            sys.exit(f"the keyboard {box} is not inside the screen {self.screen}")
        min_key = min(width / 11, height / 4)
        if min_key < FINGER:
            sys.exit(f"the keyboard's keys are {min_key:.0f} px, less than a finger")
        print(f"the keyboard {width} x {height} at {left}, {top}: keys {width / 11:.0f} x {height / 4:.0f}")
        middle = "фывапролджэ"
        for letter in letters:
            self.tap_at(*self.key(box, 1, middle.index(letter), len(middle)))
        # Enter: the bottom row's last key, at the right end.
        self.tap_at(left + width - int(width * 0.06), top + int(3.5 * height / 4))
        return box


def check_results(touch, results, searched_from):
    """The window whole on the screen, off the search box, its "Закрыть" a finger's target."""
    x, y, w, h = geometry(touch.dpy, results)
    sw, sh = touch.screen
    if x < 0 or y < 0 or x + w > sw or y + h > sh:
        sys.exit(f"the results window {w}x{h}+{x}+{y} is not inside the screen {sw}x{sh}")
    fx, fy, _, _ = geometry(touch.dpy, find_window(touch.dpy, searched_from))
    bx0, by0 = fx + SEARCH_BOX[0] * touch.factor, fy + SEARCH_BOX[1] * touch.factor
    bx1, by1 = bx0 + SEARCH_BOX[2] * touch.factor, by0 + SEARCH_BOX[3] * touch.factor
    if x < bx1 and bx0 < x + w and y < by1 and by0 < y + h:
        sys.exit(f"the results window {w}x{h}+{x}+{y} covers the search box of {searched_from!r}")
    buttons = [c for c in xwininfo_children(results) if c[0] == "Закрыть"]
    if not buttons or buttons[0][1] < FINGER or buttons[0][2] < FINGER:
        sys.exit(f"no \"Закрыть\" of {FINGER} x {FINGER} in the results window: {buttons}")
    print(f"the results window {w} x {h} at {x}, {y}; Закрыть {buttons[0][1]} x {buttons[0][2]}")
    return x, y, w, h


def main():
    binary, fbase_build, demo = (os.path.abspath(a) for a in sys.argv[1:4])
    shots = os.environ.get("KIOSK_SHOTS")
    with tempfile.TemporaryDirectory() as work:
        with open(os.path.join(work, "vestograd.ini"), "w", encoding="utf-8") as ini:
            ini.write("[General]\nKiosk=1\nOnScreenKeyboard=1\n")
        make_catalogue(work, fbase_build, demo)
        env = dict(os.environ)
        for name in ("QT_QPA_PLATFORM", "QT_SCALE_FACTOR", "QT_IM_MODULE"):
            env.pop(name, None)
        board = subprocess.Popen([binary], cwd=work, env=env)
        try:
            dpy = x11.XOpenDisplay(None)
            if not dpy:
                sys.exit("no X display")
            touch = Touch(dpy, board, work)
            label = f"{touch.screen[0]}x{touch.screen[1]}"
            wait_for("the main window", lambda: find_window(dpy, MAIN), board)
            time.sleep(1)

            touch.tap(MAIN, DIRECTORY_TILE)
            wait_for("the general directory", lambda: find_window(dpy, DIRECTORY), board)
            time.sleep(0.5)
            # An empty search finds every organisation with an activity: enough rows to drag.
            touch.search(DIRECTORY, "")
            results = wait_for("the results window", lambda: find_window(dpy, RESULTS), board)
            wait_for("the results shown", lambda: wm_state(results) == "Normal", board)
            time.sleep(0.5)
            x, y, w, h = check_results(touch, results, DIRECTORY)
            if touch.keyboard() is not None:
                sys.exit("the keyboard stayed up after its Enter searched")
            if shots:
                os.makedirs(shots, exist_ok=True)
                shoot(results, os.path.join(shots, f"{label}-touch-results.png"))

            # A drag up the rows scrolls them.
            before = touch.shot("before")
            touch.drag(x + w // 2, y + h * 2 // 3, -h // 3)
            after = touch.shot("after")
            same = subprocess.run(["compare", "-metric", "AE", before, after, "null:"], capture_output=True,
                                  text=True).stderr.strip()
            if same in ("0", ""):
                sys.exit("a drag over the results moved nothing")

            # Minimised by the window manager, the results come back with the next search.
            subprocess.run(["xdotool", "windowminimize", str(results)], check=True)
            wait_for("the results window iconic", lambda: wm_state(results) == "Iconic", board)
            touch.search(DIRECTORY, "ап")
            wait_for("the results back after the next search", lambda: wm_state(results) == "Normal", board)
            time.sleep(0.5)
            check_results(touch, results, DIRECTORY)

            # "Закрыть" closes them.
            out = subprocess.run(["xwininfo", "-name", "Закрыть"], capture_output=True, text=True).stdout
            at = {k.strip(): int(v) for k, v in (line.split(":", 1) for line in out.splitlines() if ":" in line)
                  if k.strip() in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height")}
            touch.tap_at(at["Absolute upper-left X"] + at["Width"] // 2, at["Absolute upper-left Y"] + at["Height"] // 2)
            wait_for("the results closed by Закрыть", lambda: not mapped(dpy, results), board)

            # Back to the main screen, into the ads, a table and back, all by taps.
            for title, point, target in [(DIRECTORY, RETURN, MAIN), (MAIN, ADS_TILE, HUB), (HUB, ADS_TABLE_TILE, ADS),
                                         (ADS, CLOSE_TABLE, HUB), (HUB, RETURN, MAIN)]:
                touch.tap(title, point)
                wait_for(f"{target!r} after a tap on {title!r}", lambda t=target: find_window(dpy, t), board)
                time.sleep(0.5)
            print(f"ok at {label}: searched, dragged, found again and closed the results, walked back by touch")
        finally:
            board.kill()
            board.wait()


if __name__ == "__main__":
    main()
