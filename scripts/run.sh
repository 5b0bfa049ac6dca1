#!/usr/bin/env bash
# Fresh Debian 12: installs what is missing, builds, makes the demo catalogue and starts the board.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/setup.sh"
"$here/scripts/build.sh"
work="$here/build/demo-run"
mkdir -p "$work/data"
if [ -x "$here/build/bin/fbase-build" ] && [ -d "$here/demo" ] && ls "$here/demo"/*.csv >/dev/null 2>&1; then
  "$here/build/bin/fbase-build" --out "$work/data/fbase.mdb" "$here/demo"
fi
cd "$work"
exec "$here/build/bin/vestograd"
