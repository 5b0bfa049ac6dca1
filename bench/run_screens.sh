#!/usr/bin/env bash
# Builds the screen benchmarks (build-bench-gui, Release), runs them offscreen and prints
# each figure as a ratio against the one-frame or search budget and against a plain
# repaint of the same screen measured in the same run.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build="$here/build-bench-gui"
cmake -S "$here" -B "$build" -G Ninja -DVESTOGRAD_BENCH=ON -DVESTOGRAD_GUI=ON -DVESTOGRAD_TESTS=OFF \
  -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --parallel 4 --target bench_screens
out="$build/bench-screens.json"
# The generated catalogue is shared with bench_catalogue when both use the same folder.
export VESTOGRAD_BENCH_DATA="${VESTOGRAD_BENCH_DATA:-$here/build-bench/bin/bench-data}"
QT_QPA_PLATFORM=offscreen "$build/bin/bench_screens" --benchmark_out="$out" --benchmark_out_format=json "$@"
python3 - "$out" <<'PY'
import json, sys
runs = {b["name"].split("/")[0]: b for b in json.load(open(sys.argv[1]))["benchmarks"]}
frame = runs["BM_Repaint"]["median_ms"]
print()
print(f"organisation directory, 100 000 organisations (a plain repaint: {frame:.2f} ms median):")
for name, what, budget in (("BM_FilterKeystroke", "keystroke to list, details and services", 16),
                           ("BM_DoubleClickToServices", "double click to the services tab", 16),
                           ("BM_NameSearch", "Enter to the results window with its rows", 150)):
    if name not in runs:
        continue
    ms = runs[name]["median_ms"]
    print(f"  {what:<44} median / {budget} ms = {ms / budget:.2f}   median / repaint = {ms / frame:.1f}")
if "BM_NameSearch" in runs:
    print(f"  Enter to the results window: median {runs['BM_NameSearch']['median_ms']:.1f} ms (goal: at most 20 ms)")
if "BM_SearchOnly" in runs and "BM_NameSearch" in runs:
    alone, whole = runs["BM_SearchOnly"]["median_ms"], runs["BM_NameSearch"]["median_ms"]
    print(f"  the search alone, without the screens       share of Enter to results = {alone / whole:.2f}")
PY
