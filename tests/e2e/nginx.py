#!/usr/bin/env python3
"""The real board against nginx from Debian running packaging/nginx-vestograd.conf
on a loopback port, as an unprivileged process with a prefix of its own, with
signed catalogues: a new catalogue installs, an unchanged one costs a 304, a
board killed in the middle of a slow download resumes it with a Range at its
next start and ends with the published file byte for byte, and one killed before
another catalogue of the same size was published within the same second (nginx
gives both one ETag) ends with that one, never the halves of two. Run inside
xvfb-run."""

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
    log_format board '$status "$http_range" "$http_if_range" $body_bytes_sent';
    access_log {prefix}/access.log board;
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


def log_lines(prefix):
    path = os.path.join(prefix, "access.log")
    return open(path, encoding="utf-8").read().splitlines() if os.path.exists(path) else []


def main():
    binary, fbase_build, demo = (os.path.abspath(a) for a in sys.argv[1:4])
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
            board = start_board(binary, work, url, key)
            main_window(board)
            wait_for("the first install", lambda: os.path.exists(catalogue + ".validators"), 60)
            if read(catalogue) != first:
                sys.exit("the installed catalogue is not the published one")
            close_board(board)

            # Unchanged: the next start gets a 304 and keeps the file.
            board = start_board(binary, work, url, key)
            main_window(board)
            wait_for("a 304", lambda: any(l.startswith("304 ") for l in log_lines(prefix)), 30)
            close_board(board)
            if read(catalogue) != first:
                sys.exit("a 304 changed the catalogue")

            # A new catalogue, renamed into place; the board killed part way through it.
            staging = os.path.join(prefix, "staging")
            os.makedirs(staging)
            second = publish(fbase_build, demo, staging, secret, date="1700000000")
            for name in ("fbase.mdb", "fbase.mdb.minisig"):
                os.replace(os.path.join(staging, name), os.path.join(site, name))
            if second == first:
                sys.exit("the second catalogue is the first one")
            board = start_board(binary, work, url, key)
            part = catalogue + ".part"
            wait_for("a part of the download",
                     lambda: os.path.exists(part) and os.path.getsize(part) > size // 4, 60)
            board.send_signal(signal.SIGKILL)
            board.wait()
            if read(catalogue) != first:
                sys.exit("a killed download changed the catalogue")
            kept = os.path.getsize(part)

            board = start_board(binary, work, url, key)
            main_window(board)
            wait_for("the resumed install", lambda: read(catalogue) == second, 90)
            close_board(board)
            ranged = [l for l in log_lines(prefix) if l.startswith("206 ")]
            if not ranged:
                sys.exit(f"no 206 in the server's log: {log_lines(prefix)}")
            if f'"bytes={kept}-"' not in ranged[-1] or ' ""' in ranged[-1]:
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
            board = start_board(binary, work, url, key)
            wait_for("a part of the third",
                     lambda: os.path.exists(part) and os.path.getsize(part) > size // 4, 60)
            board.send_signal(signal.SIGKILL)
            board.wait()
            for name in ("fbase.mdb", "fbase.mdb.minisig"):
                os.replace(os.path.join(fourth_dir, name), os.path.join(site, name))
            os.utime(os.path.join(site, "fbase.mdb"), (published, published))
            before = len(log_lines(prefix))
            board = start_board(binary, work, url, key)
            main_window(board)
            wait_for("the fourth installed", lambda: read(catalogue) == fourth, 120)
            close_board(board)
            tried = log_lines(prefix)[before:]
            if not any(l.startswith("206 ") for l in tried):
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
