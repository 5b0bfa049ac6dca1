#!/usr/bin/env bash
# Kills the real board KILLS times in the middle of its refresh (100 unless told),
# under a virtual X server, from a finished build (./scripts/build.sh).
#   tests/e2e/refresh_kills.sh [KILLS] [SEED]
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
kills=${1:-100}
seed=${2:-$(date +%s)}
exec xvfb-run -a -s "-screen 0 1280x800x24" python3 "$here/tests/e2e/refresh_kills.py" \
  "$here/build/bin/vestograd" "$here/build/bin/fbase-build" "$here/demo" --kills "$kills" --seed "$seed"
