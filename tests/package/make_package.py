#!/usr/bin/env python3
"""Builds the Debian package from the finished build, installs the same build under a
prefix of its own and unpacks the package beside it, for the package tests to look at.

    make_package.py CPACK CMAKE BUILD_DIR OUT_DIR
"""

import glob
import os
import shutil
import subprocess
import sys


def run(*command):
    done = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if done.returncode != 0:
        sys.exit(f"{' '.join(command)} failed:\n{done.stdout}")


def main():
    cpack, cmake, build, out = sys.argv[1:5]
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(out)
    run(cpack, "-G", "DEB", "--config", os.path.join(build, "CPackConfig.cmake"), "-B", out)
    run(cmake, "--install", build, "--prefix", os.path.join(out, "install"))
    debs = glob.glob(os.path.join(out, "vestograd_*.deb"))
    if len(debs) != 1:
        sys.exit(f"expected one package in {out}, found {debs}")
    run("dpkg-deb", "-x", debs[0], os.path.join(out, "staging"))
    print(f"ok: {os.path.basename(debs[0])} built, installed and unpacked")


if __name__ == "__main__":
    main()
