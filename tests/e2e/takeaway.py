#!/usr/bin/python3
"""The real board with TakeAway=1, driven through AT-SPI as a screen reader drives it:
"Взять с собой" on each details panel shows a code that zbarimg reads back, from a
screenshot of the X screen, to the exact card of the demo catalogue's first row; Esc
closes the card and leaves the screen where it was. Run inside accessibility.sh."""

import os
import re
import subprocess
import sys
import tempfile
import time

from accessibility import board_app, press, showing_windows, wait_for
from catalogue import make_catalogue
from xwindows import ESCAPE, press_key, x11

MAIN = "ВЕСТОГРАД - 2.0.0.4"
DIRECTORY = "Общая справочная система"
ORGANISATIONS = "Справочная книга - юридические лица"
HUB = "Все объявления города"
ADS = "Все объявления нашего города"
CROSSING = "Book-crossing & Thing-crossing"
TAKE = "Взять с собой"


def card(*lines):
    return "BEGIN:VCARD\r\nVERSION:3.0\r\n" + "\r\n".join(lines) + "\r\nEND:VCARD\r\n"


# The first row of each table of demo/, as its card.
ORGANISATION = card("N:;;;;", "FN:Парикмахерская «Локон»", "ORG:Парикмахерская «Локон»",
                    "NOTE:парикмахерская\\, салон красоты\\, маникюр", "TEL:41-20-15", "ADR:;;проспект Ленина 14;;;;",
                    "URL:lokon-bratsk.example", "EMAIL;TYPE=INTERNET:lokon@lokon-bratsk.example")
AD = card("N:Евгений;;;;", "FN:Евгений", "NOTE:Автомобиль «Нива»\\, 2015 г.", "TEL:8-902-000-45-40")
OFFER = card("N:;;;;", "FN:Распутин В. «Прощание с Матёрой»", "EMAIL;TYPE=INTERNET:biblioteka@mail.example")
LINE = r"(Ближайший: \d{1,2}:\d\d \(через \d+ мин\)(, затем \d{1,2}:\d\d)?|Сегодня рейсов больше нет; первый завтра в \d{1,2}:\d\d)"
ROUTE = re.compile(rf"Маршрут № 1\nА/ст Падун: {LINE}\nГЭС: {LINE}")


def scanned():
    """What zbarimg reads from a screenshot of the whole X screen, byte for byte; None when no code."""
    with tempfile.TemporaryDirectory() as d:
        png = os.path.join(d, "screen.png")
        subprocess.run(["import", "-window", "root", png], check=True)
        got = subprocess.run(["zbarimg", "--raw", "-q", "-Sbinary", png], capture_output=True)
        return got.stdout.decode("utf-8") if got.returncode == 0 else None


def take_away(app, dpy, window, matches, shots):
    press(app, window, TAKE)
    read = wait_for(f"a code on {window!r}", scanned)
    if not matches(read):
        sys.exit(f"{window!r}: the code reads {read!r}")
    if shots:
        subprocess.run(["import", "-window", "root", os.path.join(shots, f"{len(os.listdir(shots))}.png")], check=True)
    press_key(dpy, ESCAPE)
    wait_for(f"the card on {window!r} closed", lambda: scanned() is None or None)
    if showing_windows(app) != [window]:
        sys.exit(f"Esc on the card left {window!r}: {showing_windows(app)}")


def main():
    binary, fbase_build, demo = (os.path.abspath(a) for a in sys.argv[1:4])
    shots = os.environ.get("TAKEAWAY_SHOTS")
    if shots:
        os.makedirs(shots, exist_ok=True)
    env = dict(os.environ)
    env.pop("QT_QPA_PLATFORM", None)
    env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
    with tempfile.TemporaryDirectory() as work:
        with open(os.path.join(work, "vestograd.ini"), "w", encoding="utf-8") as ini:
            ini.write("[General]\nTakeAway=1\n")
        make_catalogue(work, fbase_build, demo)
        board = subprocess.Popen([binary], cwd=work, env=env)
        try:
            app = wait_for("the board on the accessibility bus", board_app)
            wait_for("the main window", lambda: showing_windows(app) == [MAIN])
            dpy = x11.XOpenDisplay(None)
            if not dpy:
                sys.exit("no X display")

            def move(window, button, target):
                press(app, window, button)
                wait_for(f"{target!r} after {button!r}", lambda: showing_windows(app) == [target])
                time.sleep(0.3)  # mapped and drawn before the screenshot

            move(MAIN, "Справочная книга 2010 год", DIRECTORY)
            press(app, DIRECTORY, "Расписание Автобусы МПАТП")
            time.sleep(0.3)
            take_away(app, dpy, DIRECTORY, lambda t: t is not None and ROUTE.fullmatch(t), shots)
            move(DIRECTORY, "Юридические лица", ORGANISATIONS)
            take_away(app, dpy, ORGANISATIONS, lambda t: t == ORGANISATION, shots)
            move(ORGANISATIONS, "Закрыть таблицу", DIRECTORY)
            move(DIRECTORY, "Вернуться", MAIN)
            move(MAIN, "Объявления Текущая недедя", HUB)
            move(HUB, "Все объявления нашего города", ADS)
            take_away(app, dpy, ADS, lambda t: t == AD, shots)
            move(ADS, "Закрыть таблицу", HUB)
            move(HUB, "Book-crossing Thing-crossing", CROSSING)
            take_away(app, dpy, CROSSING, lambda t: t == OFFER, shots)
            print("ok: the timetable, the organisation directory, the ads table and the crossing board each read back")
        finally:
            board.kill()
            board.wait()


if __name__ == "__main__":
    main()
