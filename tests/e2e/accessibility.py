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
from gi.repository import GLib

from catalogue import make_catalogue
from xwindows import ESCAPE, RETURN, press_key, x11

MAIN = "ВЕСТОГРАД - 2.0.0.4"
ORGANISATIONS = "Справочная книга - юридические лица"
RESULTS = "Результат поиска"
WINDOWS = [MAIN, "Общая справочная система", ORGANISATIONS, "Все объявления города",
           "Все объявления нашего города", "Book-crossing & Thing-crossing", RESULTS]


def wait_for(what, probe, seconds=15):
    deadline = time.time() + seconds
    while time.time() < deadline:
        # The bus's events reach their listeners only while the main context turns.
        while GLib.MainContext.default().iteration(False):
            pass
        found = probe()
        if found:
            return found
        time.sleep(0.1)
    sys.exit(f"timed out waiting for {what}")


# Each "description changed" the bus reported, as (the object's name, its new description).
described = []


def on_description(event):
    try:
        described.append((event.source.name, event.source.description))
    except Exception:  # the object may have gone between the event and the question
        pass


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


def find(node, wanted, depth=0):
    if node is None or depth > 14:
        return None
    if wanted(node):
        return node
    for child in node:
        hit = find(child, wanted, depth + 1)
        if hit:
            return hit
    return None


def window_named(app, name):
    win = next((w for w in app if w is not None and w.name == name), None)
    if win is None:
        sys.exit(f"no window {name!r}")
    return win


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def check_frames(app, checked):
    """Every window shown is a frame named by its caption (a bare widget reads as a filler)."""
    for w in app:
        if w is not None and showing(w):
            if w.getRole() != pyatspi.ROLE_FRAME:
                sys.exit(f"window {w.name!r} reads as {str(w.getRole())!r}, not a frame")
            checked.add(w.name)


def search_organisations(app, dpy, frames):
    """In the organisation directory: the box narrows the list while typing and Enter
    shows the name matches in the results window over the directory."""
    win = window_named(app, ORGANISATIONS)
    box = find(win, lambda n: n.getRole() in (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY)
               and n.name == "Введите слово для поиска..." and showing(n))
    if box is None:
        sys.exit("no search box named by its hint in the organisation directory")
    grid = find(win, lambda n: n.getRole() == pyatspi.ROLE_TABLE and n.name == "Организации")
    if grid is None:
        sys.exit("no table named 'Организации' in the organisation directory")
    everyone = grid.queryTable().nRows
    box.queryEditableText().setTextContents("ремонт")
    narrowed = wait_for("the list narrowed by activity",
                        lambda: 0 < grid.queryTable().nRows < everyone and grid.queryTable().nRows)
    # What the grid says of a filter is its description, as a screen reader reads it, and each
    # change is announced on the bus as the screen reader hears of it.
    for typed, notice in (("щщщщ", "Ничего не найдено"), ("fgntrf", "Показаны результаты для «аптека»"),
                          ("ремонт", "")):
        described.clear()
        box.queryEditableText().setTextContents(typed)
        wait_for(f"the grid's description {notice!r} for {typed!r}", lambda: grid.description == notice or None)
        wait_for(f"the change to {notice!r} announced", lambda: ("Организации", notice) in described or None)
    box.queryEditableText().setTextContents("Аптека")
    box.queryComponent().grabFocus()
    wait_for("the search box focused", lambda: box.getState().contains(pyatspi.STATE_FOCUSED))
    press_key(dpy, RETURN)
    wait_for("the results window over the directory",
             lambda: showing_windows(app) == sorted([ORGANISATIONS, RESULTS]))
    check_frames(app, frames)
    results = find(window_named(app, RESULTS), lambda n: n.getRole() == pyatspi.ROLE_TABLE)
    found = wait_for("the name matches", lambda: results.queryTable().nRows)
    # The count is the results' description, announced as it changes.
    count = wait_for("the results' count", lambda: results.description.startswith("Найдено ") and results.description)
    if count.split()[1] != str(found):
        sys.exit(f"the results' description {count!r} for {found} rows")
    wait_for("the count announced", lambda: (RESULTS, count) in described or None)
    wait_for("the list whole again", lambda: grid.queryTable().nRows == everyone)
    if box.queryText().getText(0, -1):
        sys.exit("the search box kept its text after the search")
    press_key(dpy, ESCAPE)  # closes the results window, which has the focus
    wait_for("the results window hidden", lambda: showing_windows(app) == [ORGANISATIONS])
    return everyone, narrowed, found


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


def website_card(binary, fbase_build, demo, env):
    """In kiosk mode the website tile shows a QR card: its caption is its name, the address its
    description, as a screen reader reads them."""
    url = "https://vestograd.test/"
    with tempfile.TemporaryDirectory() as work:
        with open(os.path.join(work, "vestograd.ini"), "w", encoding="utf-8") as f:
            f.write(f"[General]\nKiosk=1\nWebsiteUrl={url}\n")
        make_catalogue(work, fbase_build, demo)
        board = subprocess.Popen([binary], cwd=work, env=env)
        try:
            app = wait_for("the kiosk board on the accessibility bus", board_app)
            tile = wait_for("the website tile", lambda: next(
                (find_button(w, "Главные новости Спецрепортажи") for w in app if w is not None and showing(w)
                 and find_button(w, "Главные новости Спецрепортажи")), None))
            action = tile.queryAction()
            action.doAction([action.getName(i).lower() for i in range(action.nActions)].index("press"))
            card = wait_for("the QR card on the accessibility bus", lambda: next(
                (n for w in app if w is not None
                 for n in [find(w, lambda n: n.name == "Наш сайт: наведите камеру телефона на код")] if n), None))
            if card.description != url:
                sys.exit(f"the QR card's description is {card.description!r}, not {url!r}")
            return card.name
        finally:
            board.kill()
            board.wait()


def main():
    binary, fbase_build, demo = (os.path.abspath(a) for a in sys.argv[1:4])
    env = dict(os.environ)
    env.pop("QT_QPA_PLATFORM", None)
    env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
    with tempfile.TemporaryDirectory() as work:
        make_catalogue(work, fbase_build, demo)
        board = subprocess.Popen([binary], cwd=work, env=env)
        pyatspi.Registry.registerEventListener(on_description, "object:property-change:accessible-description")
        try:
            app = wait_for("the board on the accessibility bus", board_app)
            wait_for("the main window", lambda: showing_windows(app) == [MAIN])
            frames = set()
            check_frames(app, frames)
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
            dpy = x11.XOpenDisplay(None)
            if not dpy:
                sys.exit("no X display")
            searched = None
            for window, button, target in walk:
                if window == ORGANISATIONS and searched is None:
                    searched = search_organisations(app, dpy, frames)
                press(app, window, button)
                wait_for(f"{target!r} after {button!r}", lambda: showing_windows(app) == [target])
                check_frames(app, frames)
            # A failure's box is read too: a search over a catalogue gone from the disk.
            os.remove(os.path.join(work, "data", "fbase.mdb"))
            press(app, MAIN, "Справочная книга 2010 год")
            wait_for("the general directory", lambda: showing_windows(app) == ["Общая справочная система"])
            press(app, "Общая справочная система", "Юридические лица")
            wait_for("the organisation directory", lambda: showing_windows(app) == [ORGANISATIONS])
            win = window_named(app, ORGANISATIONS)
            box = find(win, lambda n: n.getRole() in (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY)
                       and n.name == "Введите слово для поиска..." and showing(n))
            box.queryEditableText().setTextContents("Аптека")
            box.queryComponent().grabFocus()
            wait_for("the search box focused", lambda: box.getState().contains(pyatspi.STATE_FOCUSED))
            press_key(dpy, RETURN)

            def error_text():
                for w in app:
                    if w is not None and showing(w) and w.getRole() in (pyatspi.ROLE_DIALOG, pyatspi.ROLE_ALERT):
                        label = find(w, lambda n: n.getRole() == pyatspi.ROLE_LABEL and "fbase.mdb" in n.name)
                        if label is not None:
                            return label.name
                return None
            message = wait_for("the error box on the accessibility bus", error_text)
            press_key(dpy, RETURN)  # its one button
            wait_for("the error box gone", lambda: error_text() is None)

            board.kill()
            board.wait()
            card = website_card(binary, fbase_build, demo, env)

            if frames != set(WINDOWS):
                sys.exit(f"windows never seen as frames: {sorted(set(WINDOWS) - frames)}")
            everyone, narrowed, found = searched
            print(f"ok: {len(WINDOWS)} windows as frames; {len(walk)} moves through accessible buttons; in the organisation directory "
                  f"{everyone} organisations, {narrowed} by activity, {found} found by name, each notice and the count "
                  f"announced; the error box read: {message!r}; the QR card read: {card!r}")
        finally:
            board.kill()
            board.wait()


if __name__ == "__main__":
    main()
