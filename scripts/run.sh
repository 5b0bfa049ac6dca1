#!/usr/bin/env bash
# Fresh Debian 12: installs what is missing, builds, makes the demo catalogue and starts the board.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/setup.sh"
"$here/scripts/build.sh"
work="$here/build/demo-run"
mkdir -p "$work/data"
# From the working directory, so the catalogue gets the password the board will read there.
cd "$work"
"$here/build/bin/fbase-build" --out "$work/data/fbase.mdb" "$here/demo"
exec "$here/build/bin/vestograd"
