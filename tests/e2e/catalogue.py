"""A working directory for the real board: the demo catalogue built into
data/fbase.mdb by the operator's own tool, with the password it reads there,
and an update server no one answers at, so whatever listens at the build's
default address on this machine never reaches a test's board."""

import os
import subprocess

UNANSWERED = "http://127.0.0.1:9/fbase.mdb"


def make_catalogue(work, fbase_build, demo):
    os.makedirs(os.path.join(work, "data"), exist_ok=True)
    subprocess.run([fbase_build, "--out", os.path.join(work, "data", "fbase.mdb"), demo],
                   cwd=work, check=True, stdout=subprocess.DEVNULL)
    ini = os.path.join(work, "vestograd.ini")
    settings = open(ini, encoding="utf-8").read() if os.path.exists(ini) else ""
    if "UpdateServerUrl" not in settings:
        with open(ini, "a", encoding="utf-8") as f:
            f.write(("" if settings.endswith("\n") or not settings else "\n") + f"UpdateServerUrl={UNANSWERED}\n")
