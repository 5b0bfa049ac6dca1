#!/usr/bin/env bash
# Walks the board by hand for longer than the test command does: STEPS steps in
# walks of PER_WALK steps, each from a fresh board under a seed of its own.
#   tests/walk/walk.sh [STEPS] [PER_WALK] [FIRST_SEED]
# A finding prints its seed and the command that walks the same steps again.
set -uo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
walker="$here/build/bin/test_walk"
steps=${1:-100000}
per_walk=${2:-10000}
seed=${3:-$(date +%s)}
[ -x "$walker" ] || { echo "build first: $walker is missing" >&2; exit 2; }
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8
walked=0 walks=0 findings=0
SECONDS=0
while [ "$walked" -lt "$steps" ]; do
  n=$(( steps - walked < per_walk ? steps - walked : per_walk ))
  if ! "$walker" --seed "$seed" --steps "$n"; then
    findings=$((findings + 1))
  fi
  walked=$((walked + n)) walks=$((walks + 1)) seed=$((seed + 1))
done
echo "walked $walked steps in $walks walks, ${SECONDS} s; findings: $findings"
[ "$findings" -eq 0 ]
