#!/usr/bin/env bash
# Builds the data module's benchmarks (build-bench-data, Release, with the Qt layers),
# runs them on the generated catalogue and prints the figures beside their references:
# a filter keystroke (organisations, ads) against QSortFilterProxyModel, a search against reading the table,
# a column sort against a sort by QCollator keys (and its text ordered in pieces against on one thread),
# the board's start on that catalogue against the demo catalogue.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build="$here/build-bench-data"
cmake -S "$here" -B "$build" -G Ninja -DVESTOGRAD_BENCH=ON -DVESTOGRAD_GUI=ON -DVESTOGRAD_TESTS=OFF \
  -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --parallel 4 --target bench_data
# The same generated catalogue as bench/run.sh, when that one has been run.
export VESTOGRAD_BENCH_DATA="${VESTOGRAD_BENCH_DATA:-$here/build-bench/bin/bench-data}"
# The terminals' locale: Russian collation and formats, also for the board started as a child.
export LC_ALL=ru_RU.UTF-8
out="$build/bench-data-results.json"
"$build/bin/bench_data" --benchmark_out="$out" --benchmark_out_format=json "$@"
python3 - "$out" <<'PY'
import json, sys
runs = {b["name"].split("/")[0]: b for b in json.load(open(sys.argv[1]))["benchmarks"]}
def get(name, key): return runs[name][key]
ours, proxy = runs["BM_QuickFilter_Ours"], runs["BM_QuickFilter_SortFilterProxy"]
print()
print(f"QuickFilter, one keystroke to the grid's model ready ({ours['rows_shown']:.0f} rows shown at the end):")
print(f"  median {ours['keystroke_median_ms']:.2f} ms, slowest {ours['keystroke_max_ms']:.2f} ms (goal: median at most 1 ms, slowest at most 8 ms)")
print(f"  ours / QSortFilterProxyModel = {ours['keystroke_median_ms'] / proxy['keystroke_median_ms']:.3f}"
      f"  (proxy median {proxy['keystroke_median_ms']:.2f} ms; goal: at most 0.1)")
s, r = runs["BM_CatalogueSearch"], runs["BM_ReadOrgTable"]
print(f"CatalogueSearch of org by name: median {s['median_ms']:.2f} ms (goal: at most 5 ms), "
      f"{s['median_ms'] / r['real_time']:.3f} x reading the whole table ({r['real_time']:.1f} ms)")
a, ap = runs["BM_QuickFilter_Ads"], runs["BM_QuickFilter_Ads_SortFilterProxy"]
print(f"QuickFilter on the ads' descriptions ({a['rows']:.0f} ads, seldom repeating; {a['rows_shown']:.0f} shown at the end):")
print(f"  median {a['keystroke_median_ms']:.2f} ms, slowest {a['keystroke_max_ms']:.2f} ms (goal: median at most 1 ms, slowest at most 8 ms)")
print(f"  ours / QSortFilterProxyModel = {a['keystroke_median_ms'] / ap['keystroke_median_ms']:.3f} (proxy median "
      f"{ap['keystroke_median_ms']:.2f} ms), slowest / the proxy's slowest = {a['keystroke_max_ms'] / ap['keystroke_max_ms']:.3f}")
fa = runs["BM_QuickFilter_FoldedAhead"]
print(f"  on a board that is up (filter fields folded on a worker after the main screen shows), the slowest keystroke: "
      f"organisations {fa['organisations_max_ms']:.2f} ms, ads {fa['ads_max_ms']:.2f} ms (goal: at most 8 ms; "
      f"{fa['ads_max_ms'] / a['keystroke_max_ms']:.2f} x the ads' first keystroke above)")
c, k = runs["BM_ColumnSort"], runs["BM_OrderNames_CollatorKeys"]
print(f"ColumnSort of {c['rows']:.0f} organisations by name: {c['real_time']:.1f} ms a click (goal: at most 50 ms), "
      f"the first click {c['first_click_ms']:.1f} ms")
print(f"  / a stable sort of the same rows by QCollator sort keys on one thread ({k['real_time']:.1f} ms): "
      f"{c['real_time'] / k['real_time']:.3f} a click, {c['first_click_ms'] / k['real_time']:.3f} the first")
o1, op = runs["BM_OrderNames_OneThread"], runs["BM_OrderNames_Pieces"]
print(f"  the names' collation order in pieces / on one thread = {op['real_time'] / o1['real_time']:.2f}"
      f"  ({op['real_time']:.1f} ms against {o1['real_time']:.1f} ms; each / the QCollator keys' sort = "
      f"{op['real_time'] / k['real_time']:.2f}, {o1['real_time'] / k['real_time']:.2f})")
g, d = runs["BM_StartUp_Generated"], runs["BM_StartUp_Demo"]
print(f"start-up to the main screen shown: {g['real_time']:.0f} ms on the {g['file_MB']:.0f} MB catalogue "
      f"(goal: at most 350 ms), {d['real_time']:.0f} ms on the demo; ratio {g['real_time'] / d['real_time']:.1f}")
print(f"  peak RSS / file size = {g['rss_per_file']:.2f} ({g['peak_rss_MB']:.0f} MB; goal: at most 1.65, "
      f"the start-up's before it read the tables on worker threads); "
      f"demo: {d['peak_rss_MB']:.0f} MB")
PY
