#!/usr/bin/env bash
# Builds the benchmarks (build-bench, Release), runs them and prints the figures
# as ratios: our reader against mdb-export and mdb-reader on the same file in
# the same run, peak memory against the file's size, the writer's speed.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build="$here/build-bench"
cmake -S "$here" -B "$build" -G Ninja -DVESTOGRAD_BENCH=ON -DVESTOGRAD_GUI=OFF -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --parallel 4 --target bench_catalogue
out="$build/bench-results.json"
"$build/bin/bench_catalogue" --benchmark_out="$out" --benchmark_out_format=json "$@"
python3 - "$out" <<'PY'
import json, sys
runs = {b["name"].split("/")[0]: b for b in json.load(open(sys.argv[1]))["benchmarks"]}
def ms(name): return runs[name]["real_time"]
ours = ms("BM_ReadAll_OursProcess")
print()
print(f"open and read all six tables ({runs['BM_ReadAll_Ours']['file_MB']:.1f} MB file, "
      f"{runs['BM_ReadAll_Ours']['rows']:.0f} rows):")
print(f"  ours / mdb-export   = {ours / ms('BM_ReadAll_MdbExport'):.2f}  (goal: at most 0.5)")
print(f"  ours / mdb-reader   = {ours / ms('BM_ReadAll_MdbReader'):.3f}")
print(f"  in-process / process = {ms('BM_ReadAll_Ours') / ours:.2f}")
for name in ("BM_ReadAll_OursProcess", "BM_ReadAll_MdbExport", "BM_ReadAll_MdbReader"):
    print(f"  peak RSS / file size, {name.replace('BM_ReadAll_', ''):<11} = {runs[name]['rss_per_file']:.2f}")
b = runs["BM_BuildFromCsv"]
print(f"writer: the catalogue from CSV in {b['real_time'] / 1000:.2f} s, {b['bytes_per_second'] / 1e6:.0f} MB/s of file "
      f"(CSV reading {ms('BM_ReadSourcesOnly') / 1000:.2f} s, writing {ms('BM_WriteOnly') / 1000:.2f} s)")
PY
