#!/usr/bin/env bash
# Builds the benchmarks (build-bench, Release), runs them and prints the figures
# as ratios: our reader against mdb-export and mdb-reader on the same file in
# the same run, peak memory against the file's size, the writer's speed; the
# refresh's download against curl on the same URL in the same run, and the stall of its reopen.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build="$here/build-bench"
cmake -S "$here" -B "$build" -G Ninja -DVESTOGRAD_BENCH=ON -DVESTOGRAD_GUI=ON -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --parallel 4 --target bench_catalogue bench_refresh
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
print(f"  fbase-dump --json of every table / mdb-export = {ms('BM_DumpJson_Process') / ms('BM_ReadAll_MdbExport'):.2f}"
      f"  (goal: at most 0.3; {ms('BM_DumpJson_Process'):.0f} ms against {ms('BM_ReadAll_MdbExport'):.0f} ms)")
for name in ("BM_ReadAll_OursProcess", "BM_ReadAll_MdbExport", "BM_ReadAll_MdbReader"):
    print(f"  peak RSS / file size, {name.replace('BM_ReadAll_', ''):<11} = {runs[name]['rss_per_file']:.2f}")
b = runs["BM_BuildFromCsv"]
print(f"writer: the catalogue from CSV in {b['real_time'] / 1000:.2f} s, {b['bytes_per_second'] / 1e6:.0f} MB/s of file "
      f"(CSV reading {ms('BM_ReadSourcesOnly') / 1000:.2f} s, writing {ms('BM_WriteOnly') / 1000:.2f} s)")
PY
refresh_out="$build/bench-refresh.json"
"$build/bin/bench_refresh" --benchmark_out="$refresh_out" --benchmark_out_format=json
python3 - "$refresh_out" <<'PY'
import json, sys
runs = {b["name"].split("/")[0]: b for b in json.load(open(sys.argv[1]))["benchmarks"]}
ours, curl = runs["BM_Refresh_Ours"], runs["BM_Refresh_Curl"]
print()
print("refresh download (200 MB from a loopback server):")
print(f"  throughput ours / curl, to the last byte = {ours['bytes_per_second'] / curl['bytes_per_second']:.2f}  (goal: at least 0.9)")
print(f"  time curl / ours, to the end (check, fsync) = {curl['real_time'] / 1000 / ours['to_end_s']:.2f}")
print(f"  resident memory growth   = {ours['rss_growth_MiB']:.1f} MiB  (goal: at most 16)")
print(f"  longest event-loop stall = {ours['max_stall_ms']:.1f} ms  (goal: at most 16); the step after the last byte {ours['completion_ms']:.0f} ms")
r = runs["BM_Reopen_Module"]
print(f"  reopen of the catalogue ({r['organisations']:.0f} organisations), one stall of the loop = {r['real_time']:.0f} ms")
b = runs["BM_Reopen_Background"]
print(f"  the same in the background: longest stall {b['max_stall_ms']:.1f} ms (goal: at most 16 ms), "
      f"{b['max_stall_ms'] / r['real_time']:.3f} x the reopen in one step; {b['real_time']:.0f} ms to the swap")
new = {b["name"].split("/")[1]: b for b in json.load(open(sys.argv[1]))["benchmarks"]
       if b["name"].startswith("BM_Refresh_NewCatalogue/")}
once, twice = new["1"], new["0"]
print(f"  a refresh installing it, last byte to swap: {once['last_byte_to_swap_ms']:.0f} ms with the check's reading kept "
      f"for the reopen, {once['last_byte_to_swap_ms'] / twice['last_byte_to_swap_ms']:.2f} x the check and the reopen "
      f"each reading the file; longest stall {once['max_stall_ms']:.1f} ms (goal: at most 16; "
      f"{twice['max_stall_ms']:.1f} ms read twice)")
PY
