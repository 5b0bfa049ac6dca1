#!/usr/bin/env bash
# Builds the reader fuzz target with clang and runs it: fuzz/run.sh [SECONDS] [JOBS]
# Seeds are the real Access files of tests/jet/fixtures and files our writer makes;
# the growing corpus and any findings stay in fuzz/corpus-run/ (not committed).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-600}
jobs=${2:-2}
CXX=clang++-14 cmake -S "$here" -B "$here/build-fuzz" -G Ninja -DVESTOGRAD_FUZZ=ON -DVESTOGRAD_GUI=OFF >/dev/null
cmake --build "$here/build-fuzz" --target fuzz_jet_reader fuzz_seed_writer
run="$here/fuzz/corpus-run"
mkdir -p "$run/seeds" "$run/corpus"
"$here/build-fuzz/bin/fuzz_seed_writer" "$run/seeds"
cp "$here"/tests/jet/fixtures/*.mdb "$run/seeds/"
cd "$run"
"$here/build-fuzz/bin/fuzz_jet_reader" -jobs="$jobs" -workers="$jobs" -max_total_time="$seconds" \
  -rss_limit_mb=2048 -malloc_limit_mb=512 -timeout=10 corpus seeds
