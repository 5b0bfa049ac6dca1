#!/usr/bin/env bash
# How every cost grows with the catalogue: builds the benchmarks (build-bench, Release, with
# the Qt layers), generates catalogues of 10 000, 100 000, 300 000 and 1 000 000 organisations
# (the generator's proportions of services, ads and the rest; kept in build-bench/scale/N),
# and at each size measures, beside the same references as bench/run.sh and bench/run_data.sh:
# the build from CSV; the start to the main screen and to every table open, against the demo;
# the peak memory, also while a reopen holds the old rows and the new; a filter keystroke, organisations and ads; a search; a sort; the reopen in
# the background; the download of a body of the catalogue's size against curl; reading
# against mdb-export. Prints one table and draws build-bench/scale/scale.png, each cost
# against the size on log-log axes with its slope (1: it grows as the catalogue does).
#
#   bench/run_scale.sh [ORGANISATIONS...]     repeats: $VESTOGRAD_BENCH_ITERATIONS, else 3
# Needs python3-matplotlib (Debian) for the drawing.
set -euo pipefail
# Debian's python3 first: another one earlier on PATH may not see its matplotlib.
py=
for candidate in /usr/bin/python3 python3; do
  if "$candidate" -c 'import matplotlib' 2>/dev/null; then py=$candidate; break; fi
done
if [ -z "$py" ]; then
  echo "bench/run_scale.sh needs matplotlib: apt-get install python3-matplotlib" >&2
  exit 1
fi
here=$(cd "$(dirname "$0")/.." && pwd)
build="$here/build-bench"
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(10000 100000 300000 1000000)
cmake -S "$here" -B "$build" -G Ninja -DVESTOGRAD_BENCH=ON -DVESTOGRAD_GUI=ON -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --parallel 4 --target bench_catalogue bench_data bench_refresh
export VESTOGRAD_BENCH_ITERATIONS="${VESTOGRAD_BENCH_ITERATIONS:-3}"
# The terminals' locale: Russian collation and formats, also for the board started as a child.
export LC_ALL=ru_RU.UTF-8
out="$build/scale"
mkdir -p "$out"
results=()
for n in "${sizes[@]}"; do
    data="$out/$n"
    mkdir -p "$data"
    echo "== $n organisations (load $(cut -d' ' -f1-3 /proc/loadavg))" >&2
    export VESTOGRAD_BENCH_DATA="$data" VESTOGRAD_BENCH_ORGANISATIONS="$n"
    "$build/bin/bench_catalogue" --benchmark_filter='^BM_(ReadAll_OursProcess|ReadAll_MdbExport|BuildFromCsv)(/|$)' \
        --benchmark_out="$data/catalogue.json" --benchmark_out_format=json >&2
    "$build/bin/bench_data" \
        --benchmark_filter='^BM_(QuickFilter_Ours|QuickFilter_Ads|CatalogueSearch|ColumnSort|StartUp_Generated|StartUp_Demo|StartUp_Ready)(/|$)' \
        --benchmark_out="$data/data.json" --benchmark_out_format=json >&2
    VESTOGRAD_BENCH_BODY_BYTES=$(stat -c %s "$data/catalogue.mdb") "$build/bin/bench_refresh" \
        --benchmark_filter='^BM_(Refresh_Ours|Refresh_Curl|Reopen_Background)(/|$)' \
        --benchmark_out="$data/refresh.json" --benchmark_out_format=json >&2
    results+=("$n")
done
"$py" - "$out" "${results[@]}" <<'PY'
import json, math, sys
out, sizes = sys.argv[1], [int(n) for n in sys.argv[2:]]

def load(n):
    runs = {}
    for part in ("catalogue", "data", "refresh"):
        for b in json.load(open(f"{out}/{n}/{part}.json"))["benchmarks"]:
            runs[b["name"].split("/")[0]] = b
    return runs

# name, unit, how to get it from one size's runs, the goal at 100 000 and at 1 000 000 (or None)
def ms(name, key="real_time"): return lambda r: r[name][key]
rows = [
    ("file", "MB", ms("BM_StartUp_Generated", "file_MB"), None, None),
    ("build from CSV", "s", lambda r: r["BM_BuildFromCsv"]["real_time"] / 1000, None, 30),
    ("start to the main screen", "ms", ms("BM_StartUp_Generated"), None, None),
    ("  / the demo's", "x", lambda r: r["BM_StartUp_Generated"]["real_time"] / r["BM_StartUp_Demo"]["real_time"], None, None),
    ("start to every table open", "ms", ms("BM_StartUp_Ready"), 200, 2000),
    ("peak memory / the file", "x",
     lambda r: max(r["BM_StartUp_Ready"]["rss_per_file"], r["BM_StartUp_Generated"]["rss_per_file"]), None, 1.0),
    ("memory above the demo's / the file", "x",
     lambda r: (max(r["BM_StartUp_Ready"]["peak_rss_MB"], r["BM_StartUp_Generated"]["peak_rss_MB"])
                - r["BM_StartUp_Demo"]["peak_rss_MB"]) / r["BM_StartUp_Generated"]["file_MB"], 0.8, None),
    ("memory while a reopen holds both / the file", "x",
     lambda r: r["BM_Reopen_Background"]["rss_peak_MiB"] * 1.048576 / r["BM_StartUp_Generated"]["file_MB"], None, None),
    ("organisations keystroke, median", "ms", ms("BM_QuickFilter_Ours", "keystroke_median_ms"), None, 2),
    ("organisations keystroke, slowest", "ms", ms("BM_QuickFilter_Ours", "keystroke_max_ms"), None, 16),
    ("ads keystroke, median", "ms", ms("BM_QuickFilter_Ads", "keystroke_median_ms"), 1, 2),
    ("ads keystroke, slowest", "ms", ms("BM_QuickFilter_Ads", "keystroke_max_ms"), 8, 16),
    ("search, median", "ms", ms("BM_CatalogueSearch", "median_ms"), None, 20),
    ("sort, a click", "ms", ms("BM_ColumnSort", "click_median_ms"), None, 20),
    ("sort, the first click", "ms", ms("BM_ColumnSort", "first_click_ms"), None, 300),
    ("reopen, longest stall", "ms", ms("BM_Reopen_Background", "max_stall_ms"), None, 16),
    ("reopen, to the swap", "ms", ms("BM_Reopen_Background"), None, None),
    ("download / curl, throughput", "x",
     lambda r: r["BM_Refresh_Ours"]["bytes_per_second"] / r["BM_Refresh_Curl"]["bytes_per_second"], None, 1.0),
    ("reading, ours / mdb-export", "x",
     lambda r: r["BM_ReadAll_OursProcess"]["real_time"] / r["BM_ReadAll_MdbExport"]["real_time"], None, None),
]
runs = {n: load(n) for n in sizes}
values = {name: [get(runs[n]) for n in sizes] for name, _, get, _, _ in rows}

def slope(xs, ys):
    pts = [(math.log(x), math.log(y)) for x, y in zip(xs, ys) if y > 0]
    if len(pts) < 2:
        return float("nan")
    mx = sum(p[0] for p in pts) / len(pts)
    my = sum(p[1] for p in pts) / len(pts)
    sxx = sum((p[0] - mx) ** 2 for p in pts)
    return sum((p[0] - mx) * (p[1] - my) for p in pts) / sxx if sxx else float("nan")

def fmt(v):
    return f"{v:.0f}" if abs(v) >= 100 else f"{v:.1f}" if abs(v) >= 10 else f"{v:.2f}"

print()
# The slope over every size, and over the last step alone: what grows faster at the top shows there.
print("| organisations | " + " | ".join(f"{n:,}".replace(",", " ") for n in sizes) +
      " | slope | last step | goal 100 000 / 1 000 000 |")
print("|---|" + "---|" * len(sizes) + "---|---|---|")
for name, unit, _, g100k, g1m in rows:
    goal = " / ".join("–" if g is None else f"{g}" for g in (g100k, g1m))
    print(f"| {name.strip()} ({unit}) | " + " | ".join(fmt(v) for v in values[name]) +
          f" | {slope(sizes, values[name]):.2f} | {slope(sizes[-2:], values[name][-2:]):.2f} | {goal} |")

import matplotlib
matplotlib.use("Agg")
import matplotlib.pyplot as plt
fig, (times, ratios) = plt.subplots(1, 2, figsize=(15, 7))
colours = plt.get_cmap("tab20").colors
for i, (name, unit, _, _, _) in enumerate(rows):
    ax = times if unit in ("ms", "s", "MB") else ratios
    ys = values[name] if unit != "s" else [v * 1000 for v in values[name]]
    label = name.strip() + (" (MB)" if unit == "MB" else "") + f", slope {slope(sizes, ys):.2f}"
    ax.plot(sizes, ys, marker="os^vD"[i % 5], linestyle=("-", "--", ":")[i % 3], color=colours[i % 20], label=label)
# What grows as the catalogue does, for the eye: slope 1 from 1 at the smallest size.
times.plot(sizes, [n / sizes[0] for n in sizes], color="black", alpha=0.25, linewidth=4, label="slope 1")
for ax, title in ((times, "time (ms) and file size (MB)"), (ratios, "ratios")):
    ax.set_xscale("log")
    ax.set_yscale("log")
    ax.set_xlabel("organisations")
    ax.set_title(title)
    ax.grid(True, which="both", alpha=0.3)
    ax.legend(fontsize=7)
fig.suptitle("Each cost against the catalogue's size (slope 1: as fast as the catalogue grows)")
fig.tight_layout()
fig.savefig(f"{out}/scale.png", dpi=100)
print(f"\n{out}/scale.png")
PY
