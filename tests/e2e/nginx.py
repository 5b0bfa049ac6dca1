#!/usr/bin/env python3
"""The real board against nginx from Debian running packaging/nginx-vestograd.conf
on a loopback port, as an unprivileged process with a prefix of its own, with
signed catalogues: a new catalogue installs, an unchanged one costs a 304, a
board killed in the middle of a slow download resumes it with a Range at its
next start and ends with the published file byte for byte, and one killed before
another catalogue of the same size was published within the same second (nginx
gives both one ETag) ends with that one, never the halves of two. Each request
of the board is a line of the log_format the configuration gives, naming the
board and the catalogue it holds, and fbase-fleet lists it from that log. Run
inside xvfb-run."""

import os
import re
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time

from catalogue import make_catalogue
from refresh import NEW_ROW, close_board, main_window, publish, read, start_board, wait_for

HERE = os.path.dirname(os.path.abspath(__file__))
CONF = os.path.join(HERE, "..", "..", "packaging", "nginx-vestograd.conf")


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def start_nginx(prefix, site, port, rate):
    server = open(CONF, encoding="utf-8").read()
    server = re.sub(r"listen\s+80;", f"listen 127.0.0.1:{port};", server)
    server = re.sub(r"root\s+/srv/vestograd;", f"root {site};", server)
    server = re.sub(r"access_log\s+/var/log/nginx/vestograd.log", f"access_log {prefix}/access.log", server)
    with open(os.path.join(prefix, "vestograd.conf"), "w", encoding="utf-8") as f:
        f.write(server)
    temp = os.path.join(prefix, "temp")
    os.makedirs(temp, exist_ok=True)
    with open(os.path.join(prefix, "nginx.conf"), "w", encoding="utf-8") as f:
        f.write(f"""daemon off;
master_process off;
pid {prefix}/nginx.pid;
error_log {prefix}/error.log;
events {{ worker_connections 64; }}
http {{
    client_body_temp_path {temp}/body;
    proxy_temp_path {temp}/proxy;
    fastcgi_temp_path {temp}/fastcgi;
    uwsgi_temp_path {temp}/uwsgi;
    scgi_temp_path {temp}/scgi;
    limit_rate {rate};
    include {prefix}/vestograd.conf;
}}
""")
    nginx = shutil.which("nginx") or "/usr/sbin/nginx"
    process = subprocess.Popen([nginx, "-p", prefix, "-c", os.path.join(prefix, "nginx.conf")],
                               stderr=subprocess.DEVNULL)
    wait_for("nginx", lambda: socket.socket().connect_ex(("127.0.0.1", port)) == 0)
    return process


# packaging/nginx-vestograd.conf's log_format vestograd.
LINE = re.compile(r'^(?P<time>\S+) (?P<address>\S+) (?P<status>\d+) (?P<bytes>\d+) "(?P<uri>[^"]*)" '
                  r'"(?P<range>[^"]*)" "(?P<if_range>[^"]*)" "(?P<board>[^"]*)" "(?P<agent>[^"]*)"$')


def log_lines(prefix):
    path = os.path.join(prefix, "access.log")
    lines = open(path, encoding="utf-8").read().splitlines() if os.path.exists(path) else []
    for line in lines:
        if not LINE.match(line):
            sys.exit(f"not a line of the vestograd log format: {line}")
    return lines


def status(line):
    return LINE.match(line)["status"]


def field(line, name):
    return LINE.match(line)[name]


BOARD = "e2e-kiosk.1"


def check_board_lines(prefix, site, fbase_fleet):
    """The 304's line names the board and the signed catalogue it holds; the signature's line
    carries no counts; fbase-fleet lists the board as current."""
    lines = log_lines(prefix)
    signature = open(os.path.join(site, "fbase.mdb.minisig"), encoding="utf-8").read()
    sequence = re.search(r"sequence:(\d+)", signature)[1]
    answered = [l for l in lines if status(l) == "304" and field(l, "uri") == "/fbase.mdb"]
    if not answered:
        sys.exit(f"no 304 for the catalogue: {lines}")
    board = field(answered[-1], "board")
    if not re.fullmatch(rf"name={re.escape(BOARD)} catalogue={sequence} up=\d+ refreshed=- searches=0 nothing=0",
                        board):
        sys.exit(f"the board's header in the log: {board}")
    if not field(answered[-1], "agent").endswith(f" ({BOARD})"):
        sys.exit(f"the board's User-Agent: {field(answered[-1], 'agent')}")
    for line in lines:
        if field(line, "uri").endswith(".minisig") and field(line, "board") != "-":
            sys.exit(f"the signature's request carries the board's header: {line}")
    listed = subprocess.run([fbase_fleet, "--published", os.path.join(site, "fbase.mdb.minisig"),
                             os.path.join(prefix, "access.log")], capture_output=True, text=True)
    rows = [l for l in listed.stdout.splitlines() if l.startswith(BOARD + " ")]
    if listed.returncode != 0 or len(rows) != 1 or "в порядке" not in rows[0] or sequence not in rows[0]:
        sys.exit(f"fbase-fleet ({listed.returncode}): {listed.stdout}{listed.stderr}")


def main():
    binary, fbase_build, demo, fbase_fleet = (os.path.abspath(a) for a in sys.argv[1:5])
    with tempfile.TemporaryDirectory() as work, tempfile.TemporaryDirectory() as site, \
            tempfile.TemporaryDirectory() as prefix:
        make_catalogue(work, fbase_build, demo)
        data = os.path.join(work, "data")
        catalogue = os.path.join(data, "fbase.mdb")
        secret = os.path.join(prefix, "operator.key")
        key = subprocess.run([fbase_build, "--new-key", secret, "--no-key-password", "--quiet"], check=True,
                             capture_output=True, text=True).stdout.strip()
        first = publish(fbase_build, demo, site, secret)
        size = len(first)
        port = free_port()
        # Slow enough that the board is killed part way, fast enough for the test.
        nginx = start_nginx(prefix, site, port, f"{max(16, size // 6 // 1024)}k")
        url = f"http://127.0.0.1:{port}/fbase.mdb"
        board = None
        try:
            board = start_board(binary, work, url, key, BOARD)
            main_window(board)
            wait_for("the first install", lambda: os.path.exists(catalogue + ".validators"), 60)
            if read(catalogue) != first:
                sys.exit("the installed catalogue is not the published one")
            close_board(board)

            # Unchanged: the next start gets a 304 and keeps the file.
            board = start_board(binary, work, url, key, BOARD)
            main_window(board)
            wait_for("a 304", lambda: any(status(l) == "304" for l in log_lines(prefix)), 30)
            close_board(board)
            if read(catalogue) != first:
                sys.exit("a 304 changed the catalogue")
            check_board_lines(prefix, site, fbase_fleet)

            # A new catalogue, renamed into place; the board killed part way through it.
            staging = os.path.join(prefix, "staging")
            os.makedirs(staging)
            second = publish(fbase_build, demo, staging, secret, date="1700000000")
            for name in ("fbase.mdb", "fbase.mdb.minisig"):
                os.replace(os.path.join(staging, name), os.path.join(site, name))
            if second == first:
                sys.exit("the second catalogue is the first one")
            board = start_board(binary, work, url, key, BOARD)
            part = catalogue + ".part"
            wait_for("a part of the download",
                     lambda: os.path.exists(part) and os.path.getsize(part) > size // 4, 60)
            board.send_signal(signal.SIGKILL)
            board.wait()
            if read(catalogue) != first:
                sys.exit("a killed download changed the catalogue")
            kept = os.path.getsize(part)

            board = start_board(binary, work, url, key, BOARD)
            main_window(board)
            wait_for("the resumed install", lambda: read(catalogue) == second, 90)
            close_board(board)
            ranged = [l for l in log_lines(prefix) if status(l) == "206"]
            if not ranged:
                sys.exit(f"no 206 in the server's log: {log_lines(prefix)}")
            if field(ranged[-1], "range") != f"bytes={kept}-" or field(ranged[-1], "if_range") == "-":
                sys.exit(f"the resume did not start where the kill left it ({kept}): {ranged[-1]}")
            if sorted(os.listdir(data)) != ["fbase.mdb", "fbase.mdb.minisig", "fbase.mdb.validators"]:
                sys.exit(f"left in data/: {os.listdir(data)}")

            # Two catalogues of one size published within one second: nginx's ETag (the time to the
            # second and the size) is the same, so the 206 carries the second one's rest under the
            # first one's validator. The signature tells, and the board fetches it whole.
            third_dir, fourth_dir = os.path.join(prefix, "third"), os.path.join(prefix, "fourth")
            os.makedirs(third_dir)
            os.makedirs(fourth_dir)
            third = publish(fbase_build, demo, third_dir, secret, NEW_ROW.replace("Новая", "Третья"))
            fourth = publish(fbase_build, demo, fourth_dir, secret, NEW_ROW.replace("Новая", "Четвёр"))
            if len(third) != len(fourth) or third == fourth:
                sys.exit("the two catalogues are not two of one size")
            for name in ("fbase.mdb", "fbase.mdb.minisig"):
                os.replace(os.path.join(third_dir, name), os.path.join(site, name))
            published = os.stat(os.path.join(site, "fbase.mdb")).st_mtime
            board = start_board(binary, work, url, key, BOARD)
            wait_for("a part of the third",
                     lambda: os.path.exists(part) and os.path.getsize(part) > size // 4, 60)
            board.send_signal(signal.SIGKILL)
            board.wait()
            for name in ("fbase.mdb", "fbase.mdb.minisig"):
                os.replace(os.path.join(fourth_dir, name), os.path.join(site, name))
            os.utime(os.path.join(site, "fbase.mdb"), (published, published))
            before = len(log_lines(prefix))
            board = start_board(binary, work, url, key, BOARD)
            main_window(board)
            wait_for("the fourth installed", lambda: read(catalogue) == fourth, 120)
            close_board(board)
            tried = log_lines(prefix)[before:]
            if not any(status(l) == "206" for l in tried):
                sys.exit(f"nginx did not continue the third under the fourth: {tried}")
            if sorted(os.listdir(data)) != ["fbase.mdb", "fbase.mdb.minisig", "fbase.mdb.validators"]:
                sys.exit(f"left in data/: {os.listdir(data)}")
        finally:
            if board and board.poll() is None:
                board.kill()
            nginx.terminate()
            nginx.wait()
    print("ok: nginx serves the signed catalogue, a 304 keeps it, a killed download resumes with a Range, "
          "a same-second publish is fetched whole")


if __name__ == "__main__":
    main()
