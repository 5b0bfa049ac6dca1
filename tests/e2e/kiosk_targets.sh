#!/usr/bin/env bash
# A private D-Bus session with the AT-SPI bus around kiosk_targets.py, on a 1920 x 1080
# virtual desktop under a window manager, as a terminal runs the board.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
exec dbus-run-session -- bash -c '
  /usr/libexec/at-spi-bus-launcher --launch-immediately &
  launcher=$!
  trap "kill $launcher 2>/dev/null || true" EXIT
  "$0/../screens/under_window_manager.sh" 1920x1080 /usr/bin/python3 "$0/kiosk_targets.py" "$@"
' "$here" "$@"
