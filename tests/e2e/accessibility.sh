#!/usr/bin/env bash
# A private D-Bus session with the AT-SPI bus and a virtual X server around accessibility.py
# (or the script E2E_SCRIPT names beside it).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
exec dbus-run-session -- bash -c '
  /usr/libexec/at-spi-bus-launcher --launch-immediately &
  launcher=$!
  trap "kill $launcher 2>/dev/null || true" EXIT
  # The bus must answer before anyone asks for it: pyatspi aborts when it does not.
  for _ in $(seq 100); do
    dbus-send --session --dest=org.a11y.Bus --print-reply /org/a11y/bus org.a11y.Bus.GetAddress \
      >/dev/null 2>&1 && break
    sleep 0.1
  done
  xvfb-run -a -s "-screen 0 1280x800x24" /usr/bin/python3 "$0" "$@"
' "$here/${E2E_SCRIPT:-accessibility.py}" "$@"
