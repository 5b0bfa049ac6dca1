#!/usr/bin/env python3
"""Checks the unpacked Debian package and the install beside it: the files an operator
gets, the dependencies on the libraries the programs link, valid desktop entries, a
manual for every program (the board's listing every setting), the licence in Debian's
machine-readable copyright file and a user unit that starts the launcher.

    contents.py OUT_DIR DEMO_DIR     (OUT_DIR as make_package.py left it)
"""

import configparser
import glob
import gzip
import os
import re
import shutil
import subprocess
import sys

PROGRAMS = ["vestograd", "vestograd-launch", "fbase-build", "fbase-dump", "fbase-fleet"]
LINKED = ["vestograd", "fbase-build", "fbase-dump", "fbase-fleet"]
UNIT = "lib/systemd/user/vestograd.service"
DESKTOP_ENTRIES = ["share/applications/vestograd.desktop", "share/vestograd/autostart/vestograd.desktop"]

failures = []


def fail(message):
    failures.append(message)


def files_under(root):
    found = set()
    for here, _, names in os.walk(root):
        for name in names:
            found.add(os.path.relpath(os.path.join(here, name), root))
    return found


def expected_files(demo):
    files = {f"bin/{p}" for p in PROGRAMS}
    files |= {f"share/man/man1/{p}.1.gz" for p in PROGRAMS}
    files |= set(DESKTOP_ENTRIES)
    files |= {UNIT, "share/icons/hicolor/scalable/apps/vestograd.svg",
              "share/doc/vestograd/copyright", "share/doc/vestograd/changelog.gz"}
    files |= {f"share/vestograd/demo/{n}" for n in os.listdir(demo) if n.endswith(".csv")}
    return files


def check_layout(usr, install, demo):
    want = expected_files(demo)
    for name, tree in (("package", usr), ("install", install)):
        got = files_under(tree)
        for missing in sorted(want - got):
            fail(f"{name}: {missing} is missing")
        for extra in sorted(got - want):
            fail(f"{name}: {extra} is not expected")
    for p in PROGRAMS:
        if not os.access(os.path.join(usr, "bin", p), os.X_OK):
            fail(f"bin/{p} is not executable")


def linked_libraries(program):
    """The shared libraries a program loads directly, as the loader resolves them here."""
    dynamic = subprocess.run(["readelf", "-d", program], capture_output=True, text=True, check=True).stdout
    needed = re.findall(r"\(NEEDED\)\s+Shared library: \[([^\]]+)\]", dynamic)
    listed = subprocess.run(["ldd", program], capture_output=True, text=True, check=True).stdout
    resolved = dict(re.findall(r"^\s*(\S+) => (/\S+)", listed, re.M))
    # The dynamic loader is listed by its path alone, as a program that uses its symbols names it.
    for path in re.findall(r"^\s*(/\S+) \(0x", listed, re.M):
        resolved.setdefault(os.path.basename(path), path)
    return {name: resolved.get(name) for name in needed}


def owning_package(path):
    # dpkg records /lib or /usr/lib, whichever the package shipped; merged /usr makes them one.
    alternative = path[4:] if path.startswith("/usr/") else "/usr" + path
    for candidate in (path, alternative):
        done = subprocess.run(["dpkg", "-S", candidate], capture_output=True, text=True)
        if done.returncode == 0:
            return done.stdout.split(":", 1)[0].split(",")[0].strip()
    return None


# What the on-screen keyboard loads: the input method plugin and the QML modules of its window.
KEYBOARD_PACKAGES = ["qt6-virtualkeyboard-plugin", "qml6-module-qtquick-virtualkeyboard", "qml6-module-qtquick",
                     "qml6-module-qtquick-layouts", "qml6-module-qtquick-window", "qml6-module-qtqml",
                     "qml6-module-qtqml-models", "qml6-module-qtqml-workerscript",
                     "qml6-module-qt-labs-folderlistmodel"]
# The voice of Speech=1: Qt's plugin for speech-dispatcher, the daemon and its espeak-ng module.
SPEECH_PACKAGES = ["qt6-speech-speechd-plugin", "speech-dispatcher", "speech-dispatcher-espeak-ng"]


def check_dependencies(deb, usr):
    field = subprocess.run(["dpkg-deb", "-f", deb, "Depends"], capture_output=True, text=True,
                           check=True).stdout.strip()
    depends = {}
    for clause in field.split(",") if field else []:
        m = re.fullmatch(r"\s*([a-z0-9.+-]+)\s*(?:\((>=\s*[^)]+)\))?\s*", clause)
        if not m:
            fail(f"Depends: cannot read {clause!r}")
            continue
        # Ours with its version and dpkg-shlibdeps' without would be two clauses for one package.
        if m.group(1) in depends:
            fail(f"Depends ({field}) names {m.group(1)} twice")
        depends[m.group(1)] = m.group(2)
    # Each library a program links comes from a package the board depends on, with the
    # lowest version that has the symbols it uses, as dpkg-shlibdeps works it out.
    for program in LINKED:
        for library, path in linked_libraries(os.path.join(usr, "bin", program)).items():
            package = owning_package(path) if path else None
            if package is None:
                fail(f"{program}: no installed package holds {library} ({path})")
            elif package not in depends:
                fail(f"{program} links {library} of {package}, which Depends ({field}) lacks")
            elif not depends[package]:
                fail(f"Depends names {package} without a lowest version")
    if not any(p.startswith("libqt6widgets") for p in depends):
        fail(f"Depends ({field}) names no Qt Widgets package")
    # The on-screen keyboard is wanted on touch terminals only, the voice on speaking ones:
    # recommended, never required.
    recommends = subprocess.run(["dpkg-deb", "-f", deb, "Recommends"], capture_output=True, text=True,
                                check=True).stdout.strip()
    recommended = {clause.strip() for clause in recommends.split(",") if clause.strip()}
    for package in KEYBOARD_PACKAGES + SPEECH_PACKAGES:
        if package not in recommended:
            fail(f"Recommends ({recommends}) lacks {package}")
        if package in depends:
            fail(f"Depends names {package}, which the board starts without")


def read_desktop(path):
    entry = configparser.ConfigParser(interpolation=None, strict=False)
    entry.optionxform = str
    entry.read(path, encoding="utf-8")
    return entry["Desktop Entry"]


def check_desktop_entries(usr):
    for name in DESKTOP_ENTRIES:
        path = os.path.join(usr, name)
        done = subprocess.run(["desktop-file-validate", path], capture_output=True, text=True)
        if done.returncode != 0 or done.stdout.strip():
            fail(f"{name}: desktop-file-validate says {done.stdout.strip() or done.returncode}")
        entry = read_desktop(path)
        for key in ("Exec", "TryExec"):
            program = entry.get(key, "").split(" ")[0]
            if program != "vestograd-launch":
                fail(f"{name}: {key} runs {program!r}, not the launcher")
        if not glob.glob(os.path.join(usr, "share/icons/hicolor/*/apps", entry.get("Icon", "") + ".*")):
            fail(f"{name}: icon {entry.get('Icon')!r} is not in the package")


def check_manuals(usr):
    for p in PROGRAMS:
        path = os.path.join(usr, "share/man/man1", f"{p}.1.gz")
        with gzip.open(path, "rt", encoding="utf-8") as page:
            head = page.readline()
        if not head.startswith(f".TH {p.upper()} 1 "):
            fail(f"{p}.1.gz opens with {head!r}")
        if "@" in head:
            fail(f"{p}.1.gz keeps a placeholder: {head!r}")


SETTINGS = ["DatabasePassword", "UpdateServerUrl", "WebsiteUrl", "AdDeskPhone", "OnScreenKeyboard",
            "IdleReturnSeconds"]


def check_settings_manual(usr):
    with gzip.open(os.path.join(usr, "share/man/man1/vestograd.1.gz"), "rt", encoding="utf-8") as page:
        text = page.read()
    for key in SETTINGS:
        if not re.search(rf"^\.B {key}$", text, re.M):
            fail(f"vestograd.1 does not describe {key}")


def check_copyright(usr, licence):
    """Debian's machine-readable form, with the licence text of the source tree's LICENSE."""
    text = open(os.path.join(usr, "share/doc/vestograd/copyright"), encoding="utf-8").read()
    paragraphs = [p for p in text.split("\n\n") if p.strip()]
    if not paragraphs[0].startswith("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"):
        fail("copyright: not in the machine-readable format")
    files = [p for p in paragraphs if p.startswith("Files: *\n")]
    if len(files) != 1:
        fail("copyright: no single paragraph for Files: *")
        return
    fields = dict(re.findall(r"^(\S+): (.*)$", files[0], re.M))
    if fields.get("License") != "Expat" or "The Vestograd developers" not in fields.get("Copyright", ""):
        fail(f"copyright: Files: * has {fields}")
    body = [line[1:] for line in files[0].splitlines() if line.startswith(" ")]
    given = " ".join(" ".join("" if line == "." else line.strip() for line in body).split())
    source = open(licence, encoding="utf-8").read()
    permission = " ".join(source[source.index("Permission is hereby granted"):].split())
    if given != permission:
        fail("copyright: the licence text differs from LICENSE")
    if "Copyright (c) 2026 The Vestograd developers" not in source:
        fail("LICENSE: the copyright line is missing")


def check_unit(tree, prefix):
    unit = configparser.ConfigParser(interpolation=None, strict=False)
    unit.optionxform = str
    unit.read(os.path.join(tree, UNIT))
    service = unit["Service"]
    if service.get("ExecStart") != f"{prefix}/bin/vestograd-launch":
        fail(f"{UNIT} under {prefix}: ExecStart is {service.get('ExecStart')!r}")
    # Any end but the operator's stop brings the board back.
    if service.get("Restart") != "always" or not service.get("RestartSec"):
        fail(f"{UNIT}: restarts as {service.get('Restart')!r} after {service.get('RestartSec')!r}")
    # Readiness and the watchdog come from the board's own process, the launcher's exec.
    if service.get("Type") == "notify" and (service.get("NotifyAccess") != "main" or not service.get("WatchdogSec")):
        fail(f"{UNIT}: notify unit with NotifyAccess {service.get('NotifyAccess')!r}, "
             f"WatchdogSec {service.get('WatchdogSec')!r}")
    if unit["Install"].get("WantedBy") != "graphical-session.target":
        fail(f"{UNIT}: wanted by {unit['Install'].get('WantedBy')!r}")


def verify_unit(install):
    # The install under its own prefix is complete enough for systemd to check every path.
    if not shutil.which("systemd-analyze"):
        return
    env = dict(os.environ, MANPATH=os.path.join(install, "share/man"))
    done = subprocess.run(["systemd-analyze", "verify", os.path.join(install, UNIT)],
                          capture_output=True, text=True, env=env)
    if done.returncode != 0:
        fail(f"systemd-analyze verify: {done.stderr.strip()}")


def main():
    out, demo = (os.path.abspath(a) for a in sys.argv[1:3])
    (deb,) = glob.glob(os.path.join(out, "vestograd_*.deb"))
    usr = os.path.join(out, "staging", "usr")
    install = os.path.join(out, "install")
    check_layout(usr, install, demo)
    if not failures:
        check_dependencies(deb, usr)
        check_desktop_entries(usr)
        check_manuals(usr)
        check_settings_manual(usr)
        check_copyright(usr, os.path.join(os.path.dirname(demo), "LICENSE"))
        check_unit(usr, "/usr")
        check_unit(install, install)
        verify_unit(install)
    if failures:
        sys.exit("\n".join(failures))
    print("ok: layout, dependencies, desktop entries, manuals and unit")


if __name__ == "__main__":
    main()
