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
        # -b hex applies to the id's text form as well.
        return bytes.fromhex(text).decode("ascii").upper()
    return text  # text, memo, currency, numeric


MDBTOOLS_NO_DATE = "1900-01-00T00:00:00"


def mdb_export_matches(ctype, theirs, mine):
    """mdb-export against our value, allowing for what mdbtools 1.0 cannot show:
    it reads empty text and empty binary as null, writes each half of a UTF-16
    surrogate pair as "?", drops trailing zero bytes of binary values, prints
    replication ids without their last dash, dates only from 1899-12-30 to
    day 1e6 (4637-11-25) and floats with fewer digits."""
    if ctype in ("single", "double"):
        return same_number(ctype, theirs, mine)
    if ctype in ("text", "memo") and isinstance(mine, str):
        mine = "".join("??" if ord(ch) > 0xFFFF else ch for ch in mine)
        if mine == "" and theirs is None:
            return True
    if ctype == "binary" and isinstance(mine, str):
        mine = base64.b64encode(base64.b64decode(mine).rstrip(b"\0")).decode() or None
    if ctype == "repid" and theirs and mine:  # mdbtools leaves out the last dash
        return theirs.replace("-", "") == mine.replace("-", "")
    if ctype == "datetime" and theirs == MDBTOOLS_NO_DATE and mine is not None:
        return mine < "1899-12-30" or mine >= "4637-11-26"
    return theirs == mine


def same_number(ctype, a, b):
    """mdb-export prints floats with fewer digits than it has."""
    if a is None or b is None:
        return a is b
    if ctype == "single":
        return math.isclose(single(a), single(b), rel_tol=1e-6, abs_tol=1e-38)
    return math.isclose(a, b, rel_tol=1e-12, abs_tol=1e-300)


# ---- comparing ----

def columns_of(table, sizes=True):
    return [(c["name"], c["type"], c["size"]) if sizes else (c["name"], c["type"]) for c in table["columns"]]


def compare_dumps(where, a_name, a, b_name, b, ordered=True, sizes=True):
    a_tables = {t["name"]: t for t in a["tables"]}
    b_tables = {t["name"]: t for t in b["tables"]}
    if sorted(a_tables) != sorted(b_tables):
        fail(where, f"tables {a_name} {sorted(a_tables)} != {b_name} {sorted(b_tables)}")
        return
    for name, ta in a_tables.items():
        tb = b_tables[name]
        if columns_of(ta, sizes) != columns_of(tb, sizes):
            fail(f"{where} {name}", f"columns {a_name} {columns_of(ta, sizes)} != {b_name} {columns_of(tb, sizes)}")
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
                if not mdb_export_matches(col["type"], x[c], y[c]) and bad < 10:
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
    for name in ("dump", "build", "fixtures", "oracle", "shared"):  # the tools run in other folders
        if getattr(ARGS, name):
            setattr(ARGS, name, os.path.abspath(getattr(ARGS, name)))
    if not os.path.isdir(os.path.join(ARGS.oracle, "node_modules", "mdb-reader")):
        print(f"mdb-reader is not installed in {ARGS.oracle}: run scripts/setup.sh (npm ci there)")
        return 1
    {"shared": suite_shared, "catalogues": suite_catalogues, "types": suite_types}[ARGS.suite]()
    for f in FAILURES:
        print(f)
    print(f"{len(FAILURES)} mismatches" if FAILURES else "all readers agree")
    return 1 if FAILURES else 0


# ---- catalogues built by fbase-build ----

TEXT, LONG, AUTO, DATE, MONEY = "text", "long", "auto", "datetime", "currency"
SCHEMA = [
    ("Ob", [("Код", AUTO), ("Категория", TEXT), ("Тема", TEXT), ("Контактное лицо", TEXT), ("Адрес", TEXT),
            ("Телефон", TEXT), ("Дата", DATE), ("Описание", TEXT)]),
    ("org", [("Код", AUTO), ("Телефон", TEXT), ("Организация", TEXT), ("Центр/База/Рынок", TEXT), ("Улица", TEXT),
             ("Дом", TEXT), ("Официальный сайт", TEXT), ("Электронная почта", TEXT), ("Деятельность", TEXT),
             ("Дополнительно", TEXT, 50)]),
    ("ServicePrice", [("Код", AUTO), ("Связное", LONG), ("Услуга", TEXT), ("Товар", TEXT), ("Стоимость", MONEY),
                      ("Дополнительно", TEXT)]),
    ("BookThingCrossing", [("Код", LONG), ("Наименование", TEXT), ("Адрес", TEXT), ("Телефон", TEXT),
                           ("Электронный ящик", TEXT), ("Характеристика", TEXT)]),
    ("100Друзей", [("Код", LONG), ("Тымне", TEXT), ("Ятебе", TEXT), ("Телефон", TEXT), ("Электронный ящик", TEXT),
                   ("Skype", TEXT)]),
    ("МУПАТП", [("Код", AUTO), ("НазваниеМаршрута", TEXT), ("ГЭС", TEXT), ("А/ст Падун", TEXT),
                ("График работы", TEXT)]),
]


def schema_columns(table):
    for name, cols in SCHEMA:
        if name == table:
            out = []
            for c in cols:
                kind = c[1]
                if kind == TEXT:
                    out.append((c[0], "text", 2 * (c[2] if len(c) > 2 else 255)))
                elif kind in (LONG, AUTO):
                    out.append((c[0], "long", 4))
                else:
                    out.append((c[0], kind, 8))
            return out
    raise KeyError(table)


def canonical(kind, text):
    """What a source cell reads back as (text None: a null)."""
    if text is None:
        return None
    if kind in (LONG, AUTO):
        return int(text)
    if kind == MONEY:
        from decimal import Decimal
        return f"{Decimal(text):.4f}"
    if kind == DATE:
        t = text if len(text) > 10 else text + " 00:00"
        return (t + ":00" if len(t) == 16 else t).replace(" ", "T")
    return text


def csv_cell(kind, text):
    if text is None:
        return ""
    if kind == TEXT:
        return '"' + text.replace('"', '""') + '"'
    return text


def write_sources(folder, tables, order=None, bom=(), line_end="\r\n"):
    """tables: {table: [ {column: source text or None} ]}. The header names the
    columns the rows name first (in `order` when given), then every other column
    but the counter, which fbase-build requires; a table not given is its
    header alone. Returns the dump the build must give."""
    os.makedirs(folder, exist_ok=True)
    expected = {"tables": []}
    for table, cols in SCHEMA:
        kinds = {c[0]: c[1] for c in cols}
        rows = tables.get(table)
        header = []
        for r in rows or []:
            header += [c for c in r if c not in header]
        if order and table in order:
            header = list(order[table])
        header += [c[0] for c in cols if c[1] != AUTO and c[0] not in header]
        text = ("\ufeff" if table in bom else "") + ",".join(header) + line_end
        for r in rows or []:
            text += ",".join(csv_cell(kinds[c], r.get(c)) for c in header) + line_end
        with open(os.path.join(folder, table + ".csv"), "w", encoding="utf-8", newline="") as f:
            f.write(text)
        out_rows, counter = [], 0
        for r in rows or []:
            row = []
            for c in cols:
                v = canonical(c[1], r.get(c[0]))
                if c[1] == AUTO and v is None:
                    counter += 1  # the sources here never mix given and missing numbers
                    v = counter
                row.append(v)
            out_rows.append(row)
        expected["tables"].append({"name": table, "columns": [
            {"name": n, "type": t, "size": z} for n, t, z in schema_columns(table)], "rows": out_rows})
    return expected


MIXED = "ООО «Рога и копыта» Ltd. — 24/7, e-mail: info@roga.example"


def varied_sources():
    long_text = ("Ёлки-палки " * 30)[:255]
    return {
        "org": [
            {"Организация": "Ресторан «Д'Артаньян»", "Телефон": "48-22-11", "Улица": "проспект Ленина", "Дом": "45",
             "Деятельность": "ресторан", "Дополнительно": "x" * 50},
            {"Организация": "", "Телефон": None, "Деятельность": 'кавычки "внутри", запятые, и\r\nперенос строки'},
            {"Организация": MIXED, "Официальный сайт": "abc.example", "Электронная почта": "a@b.example"},
            {"Организация": long_text, "Центр/База/Рынок": "ТЦ «Тайга»", "Улица": "Ы" * 255},
            {"Организация": "emoji 😀 и Ё", "Дом": " 7а "},
        ],
        "ServicePrice": [
            {"Связное": "1", "Услуга": "Стрижка", "Стоимость": "350"},
            {"Связное": "1", "Товар": "Омуль", "Стоимость": "0.0001"},
            {"Связное": "3", "Услуга": "Большая сделка", "Стоимость": "922337203685477.5807"},
            {"Связное": "3", "Услуга": "Возврат", "Стоимость": "-922337203685477.5808"},
            {"Связное": "-2147483648", "Услуга": "Скидка", "Стоимость": "-12.5"},
            {"Связное": "2147483647", "Услуга": None, "Стоимость": None, "Дополнительно": ""},
        ],
        "Ob": [
            {"Категория": "Продам", "Тема": "Лодка", "Дата": "2024-03-01"},
            {"Категория": "Куплю", "Дата": "2024-02-29 23:59:59", "Описание": long_text},
            {"Категория": "Сдам", "Дата": "1899-12-30 06:30"},
            {"Категория": "Старое", "Дата": "1812-09-07"},
            {"Категория": "Будущее", "Дата": "9999-12-31 23:59"},
            {"Категория": None, "Дата": None, "Тема": ""},
        ],
        "BookThingCrossing": [
            {"Код": "5", "Наименование": "Книга"},
            {"Код": None, "Наименование": "Без кода"},
            {"Код": "-7", "Наименование": MIXED},
        ],
        "100Друзей": [{"Код": "1", "Тымне": "Уроки", "Ятебе": "Пельмени", "Skype": "user.name"}],
        "МУПАТП": [{"НазваниеМаршрута": "№ 3", "ГЭС": "6:25, 7:15", "А/ст Падун": "6:55, 7:45",
                    "График работы": "ежедневно"}],
    }


def many_sources():
    import random
    rnd = random.Random(7)
    words = ["Братск", "ГЭС", "Падун", "магазин", "кафе", "ремонт", "улица", "Мира", "Ленина", "service", "№",
             "«Тайга»", "24/7", "Ёлка"]
    phrase = lambda n: " ".join(rnd.choice(words) for _ in range(n))[:255]
    orgs = [{"Организация": phrase(rnd.randint(1, 8)), "Телефон": f"{rnd.randint(40, 49)}-{rnd.randint(10, 99)}-"
             f"{rnd.randint(10, 99)}", "Деятельность": phrase(rnd.randint(3, 30))} for _ in range(3000)]
    services = [{"Связное": str(rnd.randint(1, 3000)), "Услуга": phrase(rnd.randint(1, 6)),
                 "Стоимость": f"{rnd.randint(0, 99999)}.{rnd.randint(0, 99):02d}"} for _ in range(20000)]
    ads = [{"Категория": rnd.choice(["Продам", "Куплю"]), "Тема": phrase(4),
            "Дата": f"20{rnd.randint(10, 24)}-{rnd.randint(1, 12):02d}-{rnd.randint(1, 28):02d}"
                    + (f" {rnd.randint(0, 23):02d}:{rnd.randint(0, 59):02d}" if rnd.random() < .5 else ""),
            "Описание": phrase(40)} for _ in range(4000)]
    return {"org": orgs, "ServicePrice": services, "Ob": ads}


def build(sources, out, password_file=None, cwd=None):
    cmd = [ARGS.build, "--out", out, sources]
    if password_file:
        cmd[1:1] = ["--password-file", password_file]
    run(cmd, cwd=cwd or os.path.dirname(out))


def check_catalogue(where, file, expected, password_file=None):
    mine = check_file(where, file, password_file)
    compare_dumps(where, "ours", mine, "sources", expected)
    return mine


def suite_catalogues():
    with tempfile.TemporaryDirectory() as tmp:
        # Varied values; headers in their own order, a BOM, LF line ends.
        src = os.path.join(tmp, "varied")
        order = {"org": ["Дом", "Деятельность", "Организация", "Телефон", "Улица", "Дополнительно",
                         "Центр/База/Рынок", "Официальный сайт", "Электронная почта"]}
        expected = write_sources(src, varied_sources(), order=order, bom={"Ob", "МУПАТП"})
        file = os.path.join(tmp, "varied.mdb")
        build(src, file)
        mine = check_catalogue("varied", file, expected)

        # What fbase-dump prints as CSV builds the same catalogue again.
        again = os.path.join(tmp, "again")
        os.makedirs(again)
        for t in mine["tables"]:
            with open(os.path.join(again, t["name"] + ".csv"), "wb") as f:
                f.write(run([ARGS.dump, file, t["name"]], cwd=tmp))
        build(again, os.path.join(tmp, "again.mdb"))
        compare_dumps("round trip", "first", mine, "second", ours(os.path.join(tmp, "again.mdb")))

        src = os.path.join(tmp, "many")
        expected = write_sources(src, many_sources(), line_end="\n")
        build(src, os.path.join(tmp, "many.mdb"))
        check_catalogue("many pages", os.path.join(tmp, "many.mdb"), expected)

        # A password from a file, and one from vestograd.ini in the working directory.
        pw = os.path.join(tmp, "pw")
        with open(pw, "w", encoding="utf-8") as f:
            f.write("Пароль 1\r\nnot this line\n")
        expected = write_sources(os.path.join(tmp, "varied"), varied_sources())
        build(os.path.join(tmp, "varied"), os.path.join(tmp, "pw.mdb"), password_file=pw)
        check_catalogue("password file", os.path.join(tmp, "pw.mdb"), expected, pw)
        ini_dir = os.path.join(tmp, "ini")
        os.makedirs(ini_dir)
        with open(os.path.join(ini_dir, "vestograd.ini"), "w") as f:
            f.write('; settings\n[General]\nDatabasePassword = "20240229"\n')
        build(os.path.join(tmp, "varied"), os.path.join(tmp, "ini.mdb"), cwd=ini_dir)
        pw2 = os.path.join(tmp, "pw2")
        with open(pw2, "w") as f:
            f.write("20240229")
        check_catalogue("password from ini", os.path.join(tmp, "ini.mdb"), expected, pw2)

        # Every table but org (which no board takes empty) by its header alone.
        expected = write_sources(os.path.join(tmp, "empty"), {"org": [{"Организация": "Аптека"}]})
        build(os.path.join(tmp, "empty"), os.path.join(tmp, "empty.mdb"))
        check_catalogue("headers alone", os.path.join(tmp, "empty.mdb"), expected)


def suite_types():
    with tempfile.TemporaryDirectory() as tmp:
        run([ARGS.fixtures, tmp])
        for name in sorted(f[:-4] for f in os.listdir(tmp) if f.endswith(".mdb")):
            file = os.path.join(tmp, name + ".mdb")
            pw = os.path.join(tmp, name + ".password")
            with open(os.path.join(tmp, name + ".expected.json"), encoding="utf-8") as f:
                written = json.load(f)
            mine = check_file(name, file, pw if os.path.exists(pw) else None)
            compare_dumps(name, "ours", mine, "written", written, sizes=False)


if __name__ == "__main__":
    sys.exit(main())
