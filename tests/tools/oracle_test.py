#!/usr/bin/env python3
"""Reads Jet files three ways and compares them cell by cell: our fbase-dump
--json, the reference reader mdb-reader (tests/oracle/dump.mjs) and mdbtools'
mdb-export. The files are real Access files with their expected dumps, and
files our writer makes: catalogues fbase-build builds from CSV written here,
and writer-made files of every column type from oracle-fixtures.

    oracle_test.py SUITE --dump BIN [--build BIN] [--fixtures BIN]
                   --oracle DIR [--shared DIR]

SUITE: shared | catalogues | types
"""

import argparse
import base64
import json
import math
import os
import shutil
import struct
import subprocess
import sys
import tempfile

ARGS = None
FAILURES = []


def fail(where, message):
    FAILURES.append(f"{where}: {message}")


def run(cmd, cwd=None, env=None):
    p = subprocess.run(cmd, cwd=cwd, env=env, capture_output=True)
    if p.returncode != 0:
        raise RuntimeError(f"{' '.join(map(str, cmd))} -> {p.returncode}\n{p.stderr.decode(errors='replace')}")
    return p.stdout


# ---- the three readers ----

def ours(file, password_file=None):
    cmd = [ARGS.dump, "--json", file]
    if password_file:
        cmd[1:1] = ["--password-file", password_file]
    return json.loads(run(cmd, cwd=os.path.dirname(file)))


def reference(file, password_file=None):
    cmd = ["node", os.path.join(ARGS.oracle, "dump.mjs"), file]
    if password_file:
        cmd += ["--password-file", password_file]
    return json.loads(run(cmd))


def parse_csv(text):
    """RFC 4180 as mdb-export writes it, keeping whether each field was quoted
    (an unquoted empty field is a null, a quoted one empty text)."""
    rows, row, i, n = [], [], 0, len(text)
    while i < n:
        if text[i] == '"':
            j, buf = i + 1, []
            while True:
                k = text.index('"', j)
                buf.append(text[j:k])
                if k + 1 < n and text[k + 1] == '"':
                    buf.append('"')
                    j = k + 2
                    continue
                i = k + 1
                break
            row.append(("".join(buf), True))
        else:
            j = i
            while j < n and text[j] not in ",\n":
                j += 1
            row.append((text[i:j].rstrip("\r"), False))
            i = j
        if i < n and text[i] == ",":
            i += 1
            if i == n:
                row.append(("", False))
        else:
            i += 1  # line end
            rows.append(row)
            row = []
    if row:
        rows.append(row)
    return rows


def mdb_export(file, table):
    out = run(["mdb-export", "-D", "%Y-%m-%d %H:%M:%S", "-T", "%Y-%m-%d %H:%M:%S", "-b", "hex", file, table])
    rows = parse_csv(out.decode("utf-8"))
    return [name for name, _ in rows[0]], rows[1:]


def single(x):
    return struct.unpack("<f", struct.pack("<f", x))[0]


def from_mdb_export(ctype, field):
    """mdb-export's text of one cell in the canonical dump's value form."""
    text, quoted = field
    if not quoted and text == "":
        return None
    if ctype == "boolean":
        return {"1": True, "0": False}[text]
    if ctype in ("byte", "integer", "long"):
        return int(text)
    if ctype in ("single", "double"):
        return float(text)
    if ctype == "datetime":
        return text.replace(" ", "T")
    if ctype in ("binary", "ole"):
        return base64.b64encode(bytes.fromhex(text)).decode()
    if ctype == "repid":
        return text.upper() if text.startswith("{") else "{" + text.upper() + "}"
    return text  # text, memo, currency, numeric


def same_number(ctype, a, b):
    """mdb-export prints floats with fewer digits than it has."""
    if a is None or b is None:
        return a is b
    if ctype == "single":
        return math.isclose(single(a), single(b), rel_tol=1e-6, abs_tol=1e-38)
    return math.isclose(a, b, rel_tol=1e-12, abs_tol=1e-300)


# ---- comparing ----

def columns_of(table):
    return [(c["name"], c["type"], c["size"]) for c in table["columns"]]


def compare_dumps(where, a_name, a, b_name, b, ordered=True):
    a_tables = {t["name"]: t for t in a["tables"]}
    b_tables = {t["name"]: t for t in b["tables"]}
    if sorted(a_tables) != sorted(b_tables):
        fail(where, f"tables {a_name} {sorted(a_tables)} != {b_name} {sorted(b_tables)}")
        return
    for name, ta in a_tables.items():
        tb = b_tables[name]
        if columns_of(ta) != columns_of(tb):
            fail(f"{where} {name}", f"columns {a_name} {columns_of(ta)} != {b_name} {columns_of(tb)}")
            continue
        ra, rb = ta["rows"], tb["rows"]
        if not ordered:
            ra = sorted(ra, key=json.dumps)
            rb = sorted(rb, key=json.dumps)
        if len(ra) != len(rb):
            fail(f"{where} {name}", f"{len(ra)} rows in {a_name}, {len(rb)} in {b_name}")
            continue
        bad = 0
        for r, (x, y) in enumerate(zip(ra, rb)):
            for c, col in enumerate(ta["columns"]):
                if x[c] != y[c] and bad < 10:
                    fail(f"{where} {name} row {r + 1} «{col['name']}»",
                         f"{a_name} {json.dumps(x[c], ensure_ascii=False)[:200]} != "
                         f"{b_name} {json.dumps(y[c], ensure_ascii=False)[:200]}")
                    bad += 1


def compare_with_mdb_export(where, file, dump, ordered=True):
    for table in dump["tables"]:
        header, rows = mdb_export(file, table["name"])
        names = [c["name"] for c in table["columns"]]
        if header != names:
            fail(f"{where} {table['name']}", f"mdb-export columns {header} != {names}")
            continue
        types = [c["type"] for c in table["columns"]]
        theirs = [[from_mdb_export(t, f) for t, f in zip(types, row)] for row in rows]
        mine = table["rows"]
        if len(theirs) != len(mine):
            fail(f"{where} {table['name']}", f"mdb-export {len(theirs)} rows, ours {len(mine)}")
            continue
        if not ordered:
            # Floats differ in their last digits; order by everything else.
            key = lambda row: json.dumps([v for v, t in zip(row, types) if t not in ("single", "double")])
            theirs, mine = sorted(theirs, key=key), sorted(mine, key=key)
        bad = 0
        for r, (x, y) in enumerate(zip(theirs, mine)):
            for c, col in enumerate(table["columns"]):
                t = col["type"]
                ok = same_number(t, x[c], y[c]) if t in ("single", "double") else x[c] == y[c]
                if not ok and bad < 10:
                    fail(f"{where} {table['name']} row {r + 1} «{col['name']}»",
                         f"mdb-export {json.dumps(x[c], ensure_ascii=False)[:200]} != "
                         f"ours {json.dumps(y[c], ensure_ascii=False)[:200]}")
                    bad += 1


def check_file(where, file, password_file=None, expected=None, ordered=True, mdb_export_too=True):
    """Our reader against both references; row order counts unless `ordered` is off."""
    mine = ours(file, password_file)
    compare_dumps(where, "ours", mine, "mdb-reader", reference(file, password_file), ordered)
    if expected is not None:
        compare_dumps(where, "ours", mine, "expected", expected, ordered=False)
    if mdb_export_too:
        compare_with_mdb_export(where, file, mine, ordered)
    return mine


# ---- suites ----

def suite_shared():
    files = sorted(f for f in os.listdir(ARGS.shared) if f.endswith(".mdb"))
    if not files:
        fail("shared", f"no .mdb files in {ARGS.shared}")
    with tempfile.TemporaryDirectory() as tmp:
        pw = os.path.join(tmp, "password")
        with open(pw, "w") as f:
            f.write("password\n")
        for name in files:
            file = os.path.join(ARGS.shared, name)
            with open(file[:-4] + ".expected.json") as f:
                expected = json.load(f)
            # Access moves updated rows to other pages; readers list those in different orders.
            check_file(name, file, pw if name.startswith("password") else None, expected, ordered=False)


def main():
    global ARGS
    p = argparse.ArgumentParser()
    p.add_argument("suite", choices=["shared", "catalogues", "types"])
    p.add_argument("--dump", required=True)
    p.add_argument("--build")
    p.add_argument("--fixtures")
    p.add_argument("--oracle", required=True)
    p.add_argument("--shared")
    ARGS = p.parse_args()
    if not os.path.isdir(os.path.join(ARGS.oracle, "node_modules", "mdb-reader")):
        print(f"mdb-reader is not installed in {ARGS.oracle}: run scripts/setup.sh (npm ci there)")
        return 1
    {"shared": suite_shared, "catalogues": suite_catalogues, "types": suite_types}[ARGS.suite]()
    for f in FAILURES:
        print(f)
    print(f"{len(FAILURES)} mismatches" if FAILURES else "all readers agree")
    return 1 if FAILURES else 0


def suite_catalogues():
    raise NotImplementedError


def suite_types():
    raise NotImplementedError


if __name__ == "__main__":
    sys.exit(main())
