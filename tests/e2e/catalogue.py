"""A working directory for the real board: the demo catalogue built into
data/fbase.mdb by the operator's own tool, with the password it reads there."""

import os
import subprocess


def make_catalogue(work, fbase_build, demo):
    os.makedirs(os.path.join(work, "data"), exist_ok=True)
    subprocess.run([fbase_build, "--out", os.path.join(work, "data", "fbase.mdb"), demo],
                   cwd=work, check=True, stdout=subprocess.DEVNULL)
