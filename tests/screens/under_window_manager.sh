#!/usr/bin/env bash
# Runs a command on a virtual X desktop of the given size (WIDTHxHEIGHT) under a window
# manager, as a terminal's session runs the board.
set -euo pipefail
size=$1
shift
exec xvfb-run -a -s "-screen 0 ${size}x24" bash -c '
  openbox --sm-disable >/dev/null 2>&1 &
  wm=$!
  trap "kill $wm 2>/dev/null || true" EXIT
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.1
  done
  "$@"
' under-window-manager "$@"
