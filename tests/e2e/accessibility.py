#!/usr/bin/python3
"""Walks the real board through AT-SPI, as a screen reader sees it: every tile
and button is a push button named by its captions, and pressing one moves
between the screens. Run inside a D-Bus session with the AT-SPI bus and X."""

import os
import subprocess
import sys
import tempfile
import time

import pyatspi

from catalogue import make_catalogue

MAIN = "ВЕСТОГРАД - 2.0.0.4"


def wait_for(what, probe, seconds=15):
    deadline = time.time() + seconds
    while time.time() < deadline:
        found = probe()
        if found:
            return found
        time.sleep(0.1)
    sys.exit(f"timed out waiting for {what}")


def board_app():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "Вестоград Братска":
            return app
    return None


def showing_windows(app):
    names = []
    for w in app:
        if w is not None and w.getState().contains(pyatspi.STATE_SHOWING):
            names.append(w.name)
    return sorted(names)


def find_button(node, name, depth=0):
    if node is None or depth > 12:
        return None
    if node.getRole() == pyatspi.ROLE_PUSH_BUTTON and node.name == name:
        return node
    for child in node:
        hit = find_button(child, name, depth + 1)
        if hit:
            return hit
    return None


def press(app, window, button):
    win = next((w for w in app if w is not None and w.name == window), None)
    if win is None:
        sys.exit(f"no window {window!r}")
    node = find_button(win, button)
    if node is None:
        sys.exit(f"no push button {button!r} in {window!r}")
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if "Press" not in names and "press" not in names:
        sys.exit(f"{button!r} has no press action: {names}")
    action.doAction(names.index("Press") if "Press" in names else names.index("press"))


def main():
    binary, fbase_build, demo = (os.path.abspath(a) for a in sys.argv[1:4])
    env = dict(os.environ)
    env.pop("QT_QPA_PLATFORM", None)
    env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
    with tempfile.TemporaryDirectory() as work:
        make_catalogue(work, fbase_build, demo)
        board = subprocess.Popen([binary], cwd=work, env=env)
        try:
            app = wait_for("the board on the accessibility bus", board_app)
            wait_for("the main window", lambda: showing_windows(app) == [MAIN])
            walk = [
                (MAIN, "Справочная книга 2010 год", "Общая справочная система"),
                ("Общая справочная система", "Юридические лица", "Справочная книга - юридические лица"),
                ("Справочная книга - юридические лица", "Закрыть таблицу", "Общая справочная система"),
                ("Общая справочная система", "Вернуться", MAIN),
                (MAIN, "Объявления Текущая недедя", "Все объявления города"),
                ("Все объявления города", "Все объявления нашего города", "Все объявления нашего города"),
                ("Все объявления нашего города", "Закрыть таблицу", "Все объявления города"),
                ("Все объявления города", "Book-crossing Thing-crossing", "Book-crossing & Thing-crossing"),
                ("Book-crossing & Thing-crossing", "Закрыть таблицу", "Все объявления города"),
                ("Все объявления города", "Вернуться", MAIN),
            ]
            for window, button, target in walk:
                press(app, window, button)
                wait_for(f"{target!r} after {button!r}", lambda: showing_windows(app) == [target])
            print(f"ok: {len(walk)} moves through accessible buttons")
        finally:
            board.kill()
            board.wait()


if __name__ == "__main__":
    main()
