#!/usr/bin/python3
"""The real board with Languages=ru,en, through AT-SPI: the main screen's EN turns every
text of the board's own that a screen reader meets into English, on the screens that show
none of the catalogue's data, and RU brings the Russian back. Run inside a D-Bus session
with the AT-SPI bus and X."""

import os
import re
import subprocess
import sys
import tempfile

import pyatspi

from accessibility import board_app, find_button, showing, showing_windows, wait_for, window_named
from catalogue import make_catalogue

CYRILLIC = re.compile("[\u0400-\u04ff]")


def press(app, window, button):
    node = find_button(window_named(app, window), button)
    if node is None:
        sys.exit(f"no push button {button!r} in {window!r}")
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    action.doAction(names.index("Press") if "Press" in names else names.index("press"))


def said(node, depth=0):
    """Every name and description a screen reader reads under `node`, with its role."""
    if node is None or depth > 14 or not showing(node):
        return []
    out = [f"{node.getRoleName()}: {text}" for text in (node.name, node.description) if text]
    for child in node:
        out += said(child, depth + 1)
    return out


def russian_left(app, window):
    return [t for t in said(window_named(app, window)) if CYRILLIC.search(t)]


def main():
    binary, fbase_build, demo = (os.path.abspath(a) for a in sys.argv[1:4])
    env = dict(os.environ)
    env.pop("QT_QPA_PLATFORM", None)
    env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
    with tempfile.TemporaryDirectory() as work:
        with open(os.path.join(work, "vestograd.ini"), "w", encoding="utf-8") as f:
            f.write("[General]\nLanguages=ru,en\n")
        make_catalogue(work, fbase_build, demo)
        board = subprocess.Popen([binary], cwd=work, env=env)
        try:
            app = wait_for("the board on the accessibility bus", board_app)
            main_ru, main_en = "ВЕСТОГРАД - 2.0.0.4", "VESTOGRAD - 2.0.0.4"
            wait_for("the main window", lambda: showing_windows(app) == [main_ru])
            press(app, main_ru, "Английский язык")
            wait_for("the main window in English", lambda: showing_windows(app) == [main_en])
            walk = [(main_en, "Directory 2010", "City information directory"),
                    ("City information directory", "Back", main_en),
                    (main_en, "Ads This week", "All ads of the city"),
                    ("All ads of the city", "Back", main_en)]
            checked = []
            for window, button, target in walk:
                left = wait_for(f"{window!r} read without Russian",
                                lambda: russian_left(app, window) or "none", seconds=3)
                if left != "none":
                    sys.exit(f"Russian left in {window!r}: {left}")
                checked.append(window)
                press(app, window, button)
                wait_for(f"{target!r} after {button!r}", lambda: showing_windows(app) == [target])
            press(app, main_en, "English")
            press(app, main_en, "Russian")
            wait_for("the main window in Russian again", lambda: showing_windows(app) == [main_ru])
            if find_button(window_named(app, main_ru), "Справочная книга 2010 год") is None:
                sys.exit("the directory tile did not come back in Russian")
            print(f"ok: {len(set(checked))} windows read in English without Russian, and back in Russian")
        finally:
            board.kill()
            board.wait()


if __name__ == "__main__":
    main()
