#!/usr/bin/env python3
"""A small stand-in for the service manager: it starts the board with a NOTIFY_SOCKET and
a watchdog period, takes readiness and watchdog messages from the board's own process
only, and restarts the board whenever it ends other than by the supervisor's own stop,
or stops pinging for a whole period. A SIGKILLed board must be back within 15 s, and a
board stopped with SIGSTOP restarted once its watchdog period has passed. Run inside
xvfb-run."""

import os
import select
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import time

from catalogue import make_catalogue

WATCHDOG_SECONDS = 5
RESTART_SECONDS = 1
BACK_WITHIN = 15


class Supervisor:
    def __init__(self, binary, work, notify_path):
        self.binary, self.work = binary, work
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_DGRAM)
        self.sock.bind(notify_path)
        # The kernel names the sender of each message, so another process cannot speak for the board.
        self.sock.setsockopt(socket.SOL_SOCKET, socket.SO_PASSCRED, 1)
        self.env = dict(os.environ, NOTIFY_SOCKET=notify_path, WATCHDOG_USEC=str(WATCHDOG_SECONDS * 1_000_000))
        self.env.pop("QT_QPA_PLATFORM", None)
        self.board = None
        self.ready_at = None
        self.last_ping = None
        self.restarts = []  # (why, when)
        self.foreign = 0  # messages from others, as a board's last ones read after its restart

    def start(self):
        self.board = subprocess.Popen([self.binary], cwd=self.work, env=self.env)
        self.ready_at = None
        self.last_ping = None

    def take_messages(self, timeout):
        ready, _, _ = select.select([self.sock], [], [], timeout)
        if not ready:
            return
        data, ancillary, _, _ = self.sock.recvmsg(4096, socket.CMSG_SPACE(12))
        pid = None
        for level, kind, payload in ancillary:
            if level == socket.SOL_SOCKET and kind == socket.SCM_CREDENTIALS:
                pid = struct.unpack("iII", payload[:12])[0]
        if self.board is None or pid != self.board.pid:
            self.foreign += 1
            return
        now = time.monotonic()
        for line in data.decode("utf-8", "replace").split("\n"):
            if line == "READY=1":
                self.ready_at = now
                self.last_ping = now
            elif line == "WATCHDOG=1":
                self.last_ping = now

    def step(self, timeout=0.1):
        """One turn of the service manager's loop."""
        self.take_messages(timeout)
        now = time.monotonic()
        if self.board.poll() is not None:
            self.restarts.append((f"ended with {self.board.returncode}", now))
            time.sleep(RESTART_SECONDS)
            self.start()
        elif self.last_ping is not None and now - self.last_ping > WATCHDOG_SECONDS:
            self.restarts.append(("watchdog", now))
            # As systemd does: abort, then kill what does not go (a stopped process cannot act on SIGABRT).
            self.board.send_signal(signal.SIGABRT)
            try:
                self.board.wait(timeout=2)
            except subprocess.TimeoutExpired:
                self.board.kill()
                self.board.wait()
            time.sleep(RESTART_SECONDS)
            self.start()

    def wait_ready(self, seconds, what):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            self.step()
            if self.ready_at is not None:
                return self.ready_at
        sys.exit(f"{what}: the board was not ready within {seconds} s")

    def stop(self):
        """The operator's stop: SIGTERM, and no restart."""
        self.board.send_signal(signal.SIGTERM)
        try:
            return self.board.wait(timeout=15)
        except subprocess.TimeoutExpired:
            self.board.kill()
            sys.exit("SIGTERM did not end the board")


def main():
    binary, fbase_build, demo = (os.path.abspath(a) for a in sys.argv[1:4])
    with tempfile.TemporaryDirectory() as work:
        make_catalogue(work, fbase_build, demo)
        with open(os.path.join(work, "vestograd.ini"), "w", encoding="utf-8") as ini:
            ini.write("[General]\nKiosk=1\n")
        sup = Supervisor(binary, work, os.path.join(work, "notify"))
        sup.start()
        try:
            sup.wait_ready(60, "first start")
            # The pings come while the event loop runs: a whole period passes without a restart.
            until = time.monotonic() + 2 * WATCHDOG_SECONDS
            while time.monotonic() < until:
                sup.step()
            if sup.restarts:
                sys.exit(f"a running board was restarted: {sup.restarts}")

            killed_at = time.monotonic()
            sup.board.send_signal(signal.SIGKILL)
            back = sup.wait_ready(BACK_WITHIN + 5, "after SIGKILL") - killed_at
            if back > BACK_WITHIN:
                sys.exit(f"a killed board was back after {back:.1f} s, more than {BACK_WITHIN} s")

            # A hung event loop: the process is there, its pings stop.
            restarts = len(sup.restarts)
            last_ping = sup.last_ping
            sup.board.send_signal(signal.SIGSTOP)
            sup.ready_at = None
            sup.wait_ready(WATCHDOG_SECONDS + BACK_WITHIN + 10, "after SIGSTOP")
            hung = sup.restarts[restarts:]
            if [why for why, _ in hung] != ["watchdog"]:
                sys.exit(f"a stopped board was not restarted by its watchdog alone: {hung}")
            if hung[0][1] - last_ping < WATCHDOG_SECONDS:
                sys.exit("the stopped board was restarted before its watchdog period had passed")

            status = sup.stop()
            if status != 0:
                sys.exit(f"SIGTERM ended the board with status {status}")
            print(f"ok: back {back:.1f} s after SIGKILL, restarted {hung[0][1] - last_ping:.1f} s "
                  f"after the last ping of a stopped board, SIGTERM ends it with 0")
        finally:
            if sup.board is not None and sup.board.poll() is None:
                os.kill(sup.board.pid, signal.SIGCONT)
                sup.board.kill()
                sup.board.wait()


if __name__ == "__main__":
    main()
