#!/usr/bin/python3
"""Every control a visitor taps on the real board in kiosk mode, measured on the display in
device pixels: the accessibility bus gives each control's place in the board's own pixels, and
the X server's geometry of the main window against the bus's gives the factor to the display's. A control lower or narrower than a finger is tapped by the X
server at the two ends of a finger's box centred on it, just off its look, and must act there.
Grid and list rows touch each other, so a row's own height is its target: it is measured and
printed. Run inside kiosk_targets.sh (a D-Bus session with the AT-SPI bus, openbox, X)."""

import os
import signal
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import GLib

from catalogue import make_catalogue
from kiosk import geometry
import xwindows
from xwindows import find_window, x11, xtst

MAIN = "ВЕСТОГРАД - 2.0.0.4"
DIRECTORY = "Общая справочная система"
ORGANISATIONS = "Справочная книга - юридические лица"
FINGER = 44  # device pixels a target measures at least
LOW_VISION = "Версия для слабовидящих"
RU, EN = ("Русский язык", "Russian"), ("Английский язык", "English")  # in either language

measured = []  # (what, width, height, the touch area's verdict)


def pump():
    while GLib.MainContext.default().iteration(False):
        pass


def wait_for(what, probe, board, seconds=20):
    # The bus's events are taken between probes.
    return xwindows.wait_for(what, probe, board, seconds, pump=pump)


def board_app():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "Вестоград Братска":
            return app
    return None


def showing(node):
    try:
        return node.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return False


def all_of(node, wanted, depth=0, found=None):
    found = [] if found is None else found
    if node is None or depth > 14:
        return found
    if wanted(node):
        found.append(node)
    for child in node:
        all_of(child, wanted, depth + 1, found)
    return found


def frame(app, name):
    return next((w for w in app if w is not None and w.name == name and showing(w)), None)


def only(app, name):
    """Whether the screen of that caption is the one shown (beside the kiosk's backdrop)."""
    shown = [w.name for w in app if w is not None and showing(w)]
    return name in shown and not any(s in shown for s in (MAIN, DIRECTORY, ORGANISATIONS) if s != name)


FACTOR = [1.0]  # the display's pixels a pixel of the bus's


def extents(node):
    """The node's place on the display, its edges where Qt rounds them."""
    e = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    f = FACTOR[0]
    left, top = round(e.x * f), round(e.y * f)
    return left, top, round((e.x + e.width) * f) - left, round((e.y + e.height) * f) - top


def press(node):
    action = node.queryAction()
    names = [action.getName(i).lower() for i in range(action.nActions)]
    action.doAction(names.index("press"))


def tap(dpy, x, y):
    xtst.XTestFakeMotionEvent(dpy, -1, x, y, 0)
    x11.XFlush(dpy)
    time.sleep(0.1)
    xtst.XTestFakeButtonEvent(dpy, 1, 1, 0)
    xtst.XTestFakeButtonEvent(dpy, 1, 0, 0)
    x11.XFlush(dpy)
    time.sleep(0.5)


def named(app, window, role, name):
    """The shown control of `role` and `name` in the window of that caption, or that frame."""
    win = frame(app, window) if isinstance(window, str) else window
    hits = all_of(win, lambda n: n.getRole() == role and n.name == name and showing(n)) if win else []
    return hits[0] if hits else None


def check_target(ctx, what, node, act=None, undo=None, toggle=None):
    """Measures `node`; when a side is shorter than a finger, taps at both ends of a finger's box
    centred on it across that side (each just off its look) and requires `act()` after each, or
    that `toggle()` changed."""
    x, y, w, h = extents(node)
    sides = []
    # The first and the last pixel of FINGER pixels centred on the look.
    if h < FINGER:
        sides += [(x + w // 2, y + h // 2 - FINGER // 2), (x + w // 2, y + h // 2 + FINGER // 2 - 1)]
    if w < FINGER:
        sides += [(x + w // 2 - FINGER // 2, y + h // 2), (x + w // 2 + FINGER // 2 - 1, y + h // 2)]
    for px, py in sides:
        if y <= py < y + h and x <= px < x + w:
            sys.exit(f"{what}: the finger's end {px}, {py} lies on its look")
        before = toggle() if toggle else None
        tap(ctx.dpy, px, py)
        if toggle:
            act = lambda: toggle() != before  # noqa: E731
        wait_for(f"{what} acting on a tap at {px}, {py}, off its {w} x {h} look", act, ctx.board, 5)
        if undo:
            undo()
    verdict = "grown to a finger" if sides else "a finger's size"
    measured.append((what, w, h, verdict))
    print(f"{what}: {w} x {h}, {verdict}")


def check_rows(ctx, what, cells):
    """Rows of a list or grid, each its own target next to the next (a grid line at most between):
    a row takes the taps of its pitch, which is measured."""
    tops = sorted({extents(c)[1]: extents(c) for c in cells if showing(c)}.values(), key=lambda e: e[1])
    if len(tops) < 3:
        sys.exit(f"{what}: fewer than three rows shown")
    x, y, w, h = tops[0]
    # At a fractional factor, rows of one design height fall on device pixels a pixel apart.
    pitches = [tops[1][1] - y, tops[2][1] - tops[1][1]]
    pitch = min(pitches)
    if not -1 <= pitches[0] - h <= 2 or abs(pitches[0] - pitches[1]) > 1:
        sys.exit(f"{what}: rows {h} px high every {pitches[0]} px, {pitches[1]} px further")
    if pitch < FINGER:
        sys.exit(f"{what}: rows every {pitch} px, under a finger's {FINGER}")
    measured.append((what, w, pitch, "rows touch"))
    print(f"{what}: {w} x {pitch} ({h} and a {pitch - h} px line), rows touch")


class Context:
    def __init__(self, dpy, board, app):
        self.dpy, self.board, self.app = dpy, board, app


def go(ctx, window, role, name, target):
    node = wait_for(f"{name!r} in {window!r}", lambda: named(ctx.app, window, role, name), ctx.board)
    press(node)
    wait_for(f"{target!r} after {name!r}", lambda: only(ctx.app, target), ctx.board)
    time.sleep(0.3)


def main():
    binary, fbase_build, demo = (os.path.abspath(a) for a in sys.argv[1:4])
    with tempfile.TemporaryDirectory() as work:
        with open(os.path.join(work, "vestograd.ini"), "w", encoding="utf-8") as ini:
            ini.write("[General]\nKiosk=1\nLanguages=ru,en\nLowVision=1\nTakeAway=1\nSpeech=1\n")
        make_catalogue(work, fbase_build, demo)
        env = dict(os.environ)
        for name in ("QT_QPA_PLATFORM", "QT_SCALE_FACTOR", "QT_IM_MODULE"):
            env.pop(name, None)
        env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        # "Озвучить" needs Speech=1: its speech-dispatcher is the test's own, silent, ended with it.
        home, runtime = os.path.join(work, "home"), os.path.join(work, "runtime")
        os.makedirs(home)
        os.makedirs(runtime, mode=0o700)
        with open(os.path.join(home, ".libao"), "w") as f:
            f.write("default_driver=null\n")
        env.update(HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"), XDG_RUNTIME_DIR=runtime)
        board = subprocess.Popen([binary], cwd=work, env=env)
        try:
            dpy = x11.XOpenDisplay(None)
            if not dpy:
                sys.exit("no X display")
            app = wait_for("the board on the accessibility bus", board_app, board)
            ctx = Context(dpy, board, app)
            main_frame = wait_for("the main window", lambda: frame(app, MAIN), board)
            time.sleep(1)
            # The bus's extents times the factor are the display's pixels: the main window's, as X places it.
            x_place = geometry(dpy, find_window(dpy, MAIN))
            bus = main_frame.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            FACTOR[0] = x_place[3] / bus.height
            if tuple(extents(main_frame)) != tuple(x_place):
                sys.exit(f"the main window is {extents(main_frame)} on the bus at {FACTOR[0]:.3f}, {x_place} on the display")
            print(f"factor {FACTOR[0]:.3f}")

            push = pyatspi.ROLE_PUSH_BUTTON
            for tile in all_of(main_frame, lambda n: n.getRole() == push and showing(n) and n.name not in
                               RU + EN + (LOW_VISION,)):
                check_target(ctx, f"the tile \"{tile.name}\"", tile, lambda: False)
            check_target(ctx, f"\"{LOW_VISION}\"", named(app, MAIN, push, LOW_VISION), lambda: False)
            # The main window's caption is English too: it is held by its node.
            english = lambda: named(app, main_frame, push, "Low-vision version") is not None  # noqa: E731
            russian = lambda: named(app, main_frame, push, LOW_VISION) is not None  # noqa: E731

            def choice(names):
                return next(filter(None, (named(app, main_frame, push, n) for n in names)), None)

            def switch(names, done):
                press(wait_for(names[1], lambda: choice(names), board))
                wait_for(f"the switch to {names[1]}", done, board)

            # EN turns the board English and RU Russian again, each tapped at both ends of its finger's box.
            check_target(ctx, "\"RU | EN\": EN", wait_for("EN", lambda: choice(EN), board), english,
                         undo=lambda: switch(RU, russian))
            switch(EN, english)
            check_target(ctx, "\"RU | EN\": RU", wait_for("RU", lambda: choice(RU), board), russian, undo=lambda: switch(EN, english))
            switch(RU, russian)

            go(ctx, MAIN, push, "Справочная книга 2010 год", DIRECTORY)
            back = named(app, DIRECTORY, push, "Вернуться")
            check_target(ctx, "\"Вернуться\"", back, lambda: only(app, MAIN),
                         undo=lambda: go(ctx, MAIN, push, "Справочная книга 2010 год", DIRECTORY))
            routes = all_of(frame(app, DIRECTORY), lambda n: n.getRole() == pyatspi.ROLE_LIST_ITEM)
            check_rows(ctx, "the route list's rows", routes)

            go(ctx, DIRECTORY, push, "Юридические лица", ORGANISATIONS)
            win = frame(app, ORGANISATIONS)
            box = all_of(win, lambda n: n.getRole() == pyatspi.ROLE_CHECK_BOX)[0]
            checked = lambda: box.getState().contains(pyatspi.STATE_CHECKED)
            check_target(ctx, "the check box", box, toggle=checked)
            tabs = all_of(win, lambda n: n.getRole() == pyatspi.ROLE_PAGE_TAB)
            if len(tabs) != 2:
                sys.exit(f"{len(tabs)} tabs, not two")
            first_tab = lambda: tabs[0].getState().contains(pyatspi.STATE_SELECTED)
            check_target(ctx, f"the tab \"{tabs[1].name}\"", tabs[1],
                         lambda: tabs[1].getState().contains(pyatspi.STATE_SELECTED),
                         undo=lambda: (tap(dpy, *centre(tabs[0])), wait_for("the first tab", first_tab, board)))
            check_target(ctx, f"the tab \"{tabs[0].name}\"", tabs[0], first_tab)
            cells = all_of(win, lambda n: n.getRole() == pyatspi.ROLE_TABLE_CELL and showing(n))
            check_rows(ctx, "the organisations grid's rows", [c for c in cells if extents(c)[0] == extents(cells[0])[0]])
            for name in ("Взять с собой", "Озвучить"):
                button = named(app, ORGANISATIONS, push, name)
                if button is None:
                    sys.exit(f"no \"{name}\" on the organisations' panel")
                check_target(ctx, f"\"{name}\"", button, lambda: False)
            close = named(app, ORGANISATIONS, push, "Закрыть таблицу")
            check_target(ctx, "\"Закрыть таблицу\"", close, lambda: only(app, DIRECTORY))
            print("measured:", measured)
        finally:
            board.kill()
            board.wait()
            end_own_dispatcher(runtime)


def end_own_dispatcher(runtime):
    """Ends the speech-dispatcher (and its module) the board spawned in the test's own runtime
    directory, found by that directory in its environment; one still starting is waited for."""
    mark = b"XDG_RUNTIME_DIR=" + runtime.encode() + b"\0"
    for _ in range(2):
        time.sleep(1)
        for pid in filter(str.isdigit, os.listdir("/proc")):
            try:
                with open(f"/proc/{pid}/environ", "rb") as f:
                    if mark in f.read() and int(pid) != os.getpid():
                        os.kill(int(pid), signal.SIGTERM)
            except (OSError, ProcessLookupError):
                pass


def centre(node):
    x, y, w, h = extents(node)
    return x + w // 2, y + h // 2


if __name__ == "__main__":
    main()
