#!/usr/bin/env python3
"""Starts the unpacked package's board through its launcher, from an empty working
directory, and expects the main window on a catalogue in the user's data directory:
the demo on a first start, the one already there afterwards; and beside it a commented
vestograd.ini listing every setting, which the board reads without a complaint, or the
operator's own file untouched. Run inside xvfb-run.

    start_unpacked.py STAGING_DIR     (the package as dpkg-deb -x unpacked it)
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from xwindows import close, find_window, x11  # noqa: E402

TITLE = "ВЕСТОГРАД - 2.0.0.4"
SETTINGS = ["DatabasePassword", "UpdateServerUrl", "WebsiteUrl", "AdDeskPhone", "OnScreenKeyboard",
            "IdleReturnSeconds"]
OWN_SETTINGS = "[General]\nAdDeskPhone=33-44-55\n"

# name, XDG_DATA_HOME given as, a catalogue there before the start
CASES = [
    ("first start puts the demo in XDG_DATA_HOME", "absolute", False),
    ("a catalogue already there is kept", "absolute", True),
    ("without XDG_DATA_HOME the home's data directory is used", "unset", False),
    ("a relative XDG_DATA_HOME is ignored", "relative", False),
]


def start_once(dpy, launcher, cwd, env, log):
    board = subprocess.Popen([launcher], cwd=cwd, env=env, stderr=log)
    try:
        window = None
        deadline = time.time() + 20
        while window is None and time.time() < deadline:
            if board.poll() is not None:
                return f"the board ended early with status {board.returncode}"
            window = find_window(dpy, TITLE)
            time.sleep(0.1)
        if window is None:
            return f"no window titled {TITLE!r}"
        close(dpy, window)
        try:
            status = board.wait(timeout=10)
        except subprocess.TimeoutExpired:
            return "the board did not end when its main window was closed"
        return None if status == 0 else f"the board ended with status {status}"
    finally:
        if board.poll() is None:
            board.kill()
            board.wait()


def run_case(dpy, staging, root, xdg, existing):
    usr = os.path.join(staging, "usr")
    home = os.path.join(root, "home")
    cwd = os.path.join(root, "empty")
    os.makedirs(home)
    os.makedirs(cwd)
    env = {k: v for k, v in os.environ.items() if k not in ("QT_QPA_PLATFORM", "XDG_DATA_HOME")}
    env["HOME"] = home
    data_home = os.path.join(home, ".local", "share")
    if xdg == "absolute":
        data_home = env["XDG_DATA_HOME"] = os.path.join(root, "xdg")
    elif xdg == "relative":
        env["XDG_DATA_HOME"] = "xdg"
    work = os.path.join(data_home, "vestograd")
    catalogue = os.path.join(work, "data", "fbase.mdb")

    before = None
    if existing:
        os.makedirs(os.path.dirname(catalogue))
        subprocess.run([os.path.join(usr, "bin", "fbase-build"), "--out", catalogue,
                        os.path.join(usr, "share", "vestograd", "demo")],
                       cwd=work, check=True, stdout=subprocess.DEVNULL)
        st = os.stat(catalogue)
        before = (st.st_ino, st.st_mtime_ns, st.st_size)

    ini = os.path.join(work, "vestograd.ini")
    if existing:
        with open(ini, "w", encoding="utf-8") as f:
            f.write(OWN_SETTINGS)

    with tempfile.TemporaryFile() as log:
        problem = start_once(dpy, os.path.join(usr, "bin", "vestograd-launch"), cwd, env, log)
        log.seek(0)
        said = log.read().decode("utf-8", "replace")
    if problem:
        return problem
    problem = check_settings(ini, existing, said)
    if problem:
        return problem
    if not os.path.isfile(catalogue):
        return f"no catalogue at {catalogue}"
    if before is not None:
        st = os.stat(catalogue)
        if (st.st_ino, st.st_mtime_ns, st.st_size) != before:
            return "the catalogue already there was replaced"
    if os.listdir(cwd):
        return f"the starting directory got {os.listdir(cwd)}"
    return None


def check_settings(ini, existing, said):
    """The file an operator edits: every key there, commented out, none of them set."""
    if not os.path.isfile(ini):
        return f"no {ini}"
    text = open(ini, encoding="utf-8").read()
    if existing:
        return None if text == OWN_SETTINGS else "the operator's vestograd.ini was changed"
    lines = text.splitlines()
    for key in SETTINGS:
        if not any(line.startswith(f";{key}=") for line in lines):
            return f"vestograd.ini does not list {key}"
    set_here = [line for line in lines if line.strip() and line.strip()[0] not in ";#["]
    if set_here:
        return f"vestograd.ini sets {set_here}"
    if ";DatabasePassword=" not in lines:
        return "vestograd.ini shows a password"
    if "vestograd.ini" in said:
        return f"the board complained of the written vestograd.ini: {said}"
    if os.path.exists(ini + ".new"):
        return "a partial vestograd.ini was left"
    return None


def main():
    staging = os.path.abspath(sys.argv[1])
    dpy = x11.XOpenDisplay(None)
    if not dpy:
        sys.exit("no X display")
    failures = []
    for name, xdg, existing in CASES:
        root = tempfile.mkdtemp(prefix="vestograd-launch-")
        try:
            problem = run_case(dpy, staging, root, xdg, existing)
        finally:
            shutil.rmtree(root, ignore_errors=True)
        print(f"{'FAIL' if problem else 'ok'}: {name}{': ' + problem if problem else ''}")
        if problem:
            failures.append(name)
    if failures:
        sys.exit(f"{len(failures)} of {len(CASES)} starts failed")


if __name__ == "__main__":
    main()
