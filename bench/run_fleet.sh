#!/usr/bin/env bash
# Builds the fleet benchmark (build-bench-fleet, Release, with the Qt layers), runs
# 1 000 boards' refresh and schedule against one loopback server over a simulated day
# with one catalogue published at noon, prints the figures and draws the requests per
# second over the day, with the schedule's spread and without it, as fleet-rps.png.
# The boards ask through nginx from Debian in front of the bench's server (without
# nginx, straight). The day runs twice over, unsigned and signed (the server
# publishes each catalogue's .minisig, the boards hold the key), for the requests
# and bytes a board a day and what cut bodies cost. On the day with the spread a
# tenth of the boards stop at 18:00 and a tenth are held back from the noon
# publish; fbase-fleet reads the signed day's access log, as nginx wrote it with
# the packaged log_format, must list exactly those as silent and behind, and is
# timed on it and on ten times the boards made by repeating it.
# Needs python3-matplotlib (Debian) for the drawing.
#   bench/run_fleet.sh [--boards N] [--interval MINUTES] [--cut SHARE] [--publish HOUR]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build="$here/build-bench-fleet"
# Debian's python3 first: another one earlier on PATH may not see its matplotlib.
py=
for candidate in /usr/bin/python3 python3; do
  if "$candidate" -c 'import matplotlib' 2>/dev/null; then py=$candidate; break; fi
done
if [ -z "$py" ]; then
  echo "bench/run_fleet.sh needs matplotlib: apt-get install python3-matplotlib" >&2
  exit 1
fi
cmake -S "$here" -B "$build" -G Ninja -DVESTOGRAD_BENCH=ON -DVESTOGRAD_GUI=ON -DVESTOGRAD_TESTS=OFF \
  -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --parallel 4 --target bench_fleet fbase-fleet
out="$build/fleet"
mkdir -p "$out" "$out/unsigned"
# Each refresh writes its journal line to standard error: kept, and counted below.
# It fails when a board ends the day without the new catalogue byte for byte: the figures still print.
rc=0
# The boards ask through nginx in front of the bench's server, as a fleet asks its server; nginx
# logs the day with the packaged log_format, its time the simulated one the server stamps.
nginx_bin=$(command -v nginx || echo /usr/sbin/nginx)
log_format=$(sed -n '/^log_format vestograd/,/;$/p' "$here/packaging/nginx-vestograd.conf" |
  sed 's/\$time_iso8601/$upstream_http_x_sim_time/')
free_port() { "$py" -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }
run_day() {  # DIR SIGNED [bench_fleet options...]
  local dir=$1 signed=$2 prefix=$1/nginx upstream port ngx
  shift 2
  if [ ! -x "$nginx_bin" ]; then
    echo "no nginx: the bench's server writes the log itself" >&2
    "$build/bin/bench_fleet" --out "$dir" --signed "$signed" "$@" 2>"$dir/journal.log" || rc=$?
    return
  fi
  rm -rf "$prefix"
  mkdir -p "$prefix/temp"
  upstream=$(free_port)
  port=$(free_port)
  cat >"$prefix/nginx.conf" <<CONF
daemon off;
master_process off;
pid $prefix/nginx.pid;
error_log $prefix/error.log;
worker_rlimit_nofile 65536;
events { worker_connections 16384; }
http {
    $log_format
    access_log off;
    client_body_temp_path $prefix/temp/body;
    proxy_temp_path $prefix/temp/proxy;
    fastcgi_temp_path $prefix/temp/fastcgi;
    uwsgi_temp_path $prefix/temp/uwsgi;
    scgi_temp_path $prefix/temp/scgi;
    upstream fleet { server 127.0.0.1:$upstream; keepalive 512; }
    server {
        listen 127.0.0.1:$port backlog=4096;
        access_log $prefix/access.log vestograd if=\$upstream_http_x_sim_time;
        location / {
            proxy_pass http://fleet;
            proxy_http_version 1.1;
            proxy_set_header Connection "";
            proxy_buffering off;
            proxy_hide_header X-Sim-Time;
        }
    }
}
CONF
  "$nginx_bin" -p "$prefix" -c "$prefix/nginx.conf" 2>"$prefix/start.log" &
  ngx=$!
  "$py" - "$port" "$prefix/start.log" <<'WAIT'
import socket, sys, time
for _ in range(100):
    if socket.socket().connect_ex(("127.0.0.1", int(sys.argv[1]))) == 0:
        sys.exit(0)
    time.sleep(0.1)
sys.exit("nginx did not start: " + open(sys.argv[2]).read())
WAIT
  "$build/bin/bench_fleet" --out "$dir" --signed "$signed" --server-port "$upstream" \
    --url "http://127.0.0.1:$port/fbase.mdb" "$@" 2>"$dir/journal.log" || rc=$?
  kill "$ngx"
  wait "$ngx" || true
  cp "$prefix/access.log" "$dir/fleet-access.log"
}
run_day "$out/unsigned" 0 "$@"
run_day "$out" 1 "$@"
"$py" - "$out" "$build/bin/fbase-fleet" <<'PY'
import csv, json, os, subprocess, sys, time
import matplotlib
matplotlib.use("Agg")
import matplotlib.pyplot as plt

out, fleet = sys.argv[1], sys.argv[2]
s = json.load(open(os.path.join(out, "fleet-summary.json")))
u = json.load(open(os.path.join(out, "unsigned", "fleet-summary.json")))
n, size = s["boards"], s["catalogue_bytes"]
w, x = s["with_spread"], s["without_spread"]
journal = sum(1 for _ in open(os.path.join(out, "journal.log"), encoding="utf-8", errors="replace"))
print()
print(f"{n} boards, UpdateIntervalMinutes={s['interval_minutes']}, a {size / 1e6:.2f} MB catalogue published "
      f"at {s['publish_hour']:g}:00, {s['cut_share']:.0%} of the bodies cut off part way; the day simulated, "
      f"the requests real on loopback")
for name, d in (("with the spread", w), ("without the spread", x)):
    st = d["status"]
    print(f"{name}: {d['requests']} requests ({st.get('304', 0)} x 304, {st.get('200', 0)} x 200, "
          f"{st.get('206', 0)} x 206 resumed, {d['cut']} cut), {d['wall_s']:.1f} s of wall time")
    print(f"  peak {d['peak_rps']} requests/s at {d['peak_at_s']} s (the fleet's start); after the first minute "
          f"{d['peak_rps_after_first_minute']} requests/s, the busiest minute {d['peak_minute_requests_after_first_minute'] / 60:.1f} "
          f"requests/s; mean {d['mean_rps']:.2f} requests/s")
    print(f"  bytes per board over the day {d['bytes_per_board'] / 1e6:.3f} MB = {d['bytes_per_board'] / size:.3f} "
          f"catalogues (bodies {d['body_bytes_per_board'] / size:.3f}, of them resumed {d['resumed_bytes'] / n / size:.3f}); "
          f"without ranges +{d['cut_bytes'] / n / size:.3f}; "
          f"every request a whole download {d['requests'] * size / n / d['bytes_per_board']:.0f} x as much")
    print(f"  every board not held back holds the new catalogue: {d['boards_with_new'] == d['boards_expected']} "
          f"({d['boards_with_new']} of {d['boards_expected']}), the last {d['last_new_after_publish_s'] / 60:.1f} min after the publish")
print(f"peak after the first minute, without / with the spread = "
      f"{x['peak_rps_after_first_minute'] / max(w['peak_rps_after_first_minute'], 1):.1f}")
print(f"journal lines: {journal} (one per refresh, warm-up included)")
scale = 10000 / n
print(f"for 10 000 boards at this interval: about {w['mean_rps'] * scale:.0f} requests/s on average, "
      f"{w['peak_minute_requests_after_first_minute'] / 60 * scale:.0f} in the busiest minute with the spread "
      f"({x['peak_rps_after_first_minute'] * scale:.0f} in one second without it, {10000} when all start together); "
      f"a publish moves {10000 * w['body_bytes_per_board'] / 1e9:.1f} GB ({w['body_bytes_per_board'] / size:.3f} x "
      f"10 000 catalogues)")

print()
print("unsigned / signed, with the spread (in both, a tenth of the boards stopped at 18:00 and a tenth held back):")
for name, d in (("unsigned", u["with_spread"]), ("signed", w)):
    st = d["status"]
    print(f"  {name}: {d['requests_per_board']:.1f} requests a board a day ({st.get('304', 0)} x 304, "
          f"{st.get('200', 0)} x 200, {st.get('206', 0)} x 206, {st.get('404', 0)} x 404), "
          f"{d['bytes_per_board'] / size:.3f} catalogues a board a day; {d['cut']} bodies cut, "
          f"costing {d['cut_bytes'] / n / size:.3f} catalogues a board, resumed with {d['resumed_bytes'] / n / size:.3f}")
ur, sr = u["with_spread"], w
print(f"  signed / unsigned: requests x{sr['requests_per_board'] / ur['requests_per_board']:.2f}, "
      f"bytes x{sr['bytes_per_board'] / ur['bytes_per_board']:.3f}")

# fbase-fleet on the signed day's log.
boards = json.load(open(os.path.join(out, "fleet-boards.json")))
log = os.path.join(out, "fleet-access.log")
now = boards["day"] + "T23:59:59+00:00"
args = [fleet, "--json", "--now", now, "--interval", str(s["interval_minutes"]),
        "--published", os.path.join(out, "fleet-published.mdb.minisig")]
done = subprocess.run(args + [log], capture_output=True, text=True)
rows = json.loads(done.stdout) if done.stdout.strip() else []
silent = sorted(r["board"] for r in rows if r["silent"])
behind = sorted(r["board"] for r in rows if r["behind"])
listed_exactly = silent == sorted(boards["stopped"]) and behind == sorted(boards["held_back"]) and done.returncode == 1
print(f"fbase-fleet: {len(rows)} boards, {len(silent)} silent, {len(behind)} behind, exit {done.returncode}; "
      f"exactly the stopped and the held back: {listed_exactly}")
if not listed_exactly:
    print(done.stderr[:2000])
    sys.exit(1)

def timed(files):
    best = None
    for _ in range(3):
        t0 = time.perf_counter()
        subprocess.run(args + files, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        took = time.perf_counter() - t0
        best = took if best is None else min(best, took)
    return best

# Ten times the boards: the day's log again under other names.
tenfold = os.path.join(out, "fleet-access-10x.log")
with open(log, encoding="utf-8") as f:
    day = f.read()
with open(tenfold, "w", encoding="utf-8") as f:
    for k in range(10):
        f.write(day.replace("name=board-", f"name=board{k}-"))
lines = day.count("\n")
one, ten = timed([log]), timed([tenfold])
print(f"fbase-fleet on a day of {n} boards ({lines} lines, {os.path.getsize(log) / 1e6:.1f} MB): {one:.3f} s; "
      f"of {10 * n} boards ({10 * lines} lines, {os.path.getsize(tenfold) / 1e6:.1f} MB): {ten:.3f} s "
      f"(goal under 2 s; {ten / one:.1f} x the time for 10 x the boards)")
os.remove(tenfold)

t, a, b = [], [], []
with open(os.path.join(out, "fleet-rps.csv")) as f:
    for row in csv.DictReader(f):
        t.append(int(row["second"]) / 3600)
        a.append(int(row["with_spread"]))
        b.append(int(row["without_spread"]))
fig, axes = plt.subplots(2, 1, figsize=(12, 7), sharex=True, sharey=True)
for ax, series, title, colour in ((axes[0], b, "without the spread", "tab:red"),
                                  (axes[1], a, "with the spread (up to a tenth of the interval)", "tab:blue")):
    ax.vlines(t, 0, series, colors=colour, linewidth=0.6)
    ax.set_yscale("symlog", linthresh=10)
    ax.set_ylabel("requests per second")
    ax.set_title(f"{n} boards, every {s['interval_minutes']} min, {title}", fontsize=10)
    ax.axvline(s["publish_hour"], color="grey", linestyle="--", linewidth=0.8)
    ax.grid(True, axis="y", alpha=0.3)
    ax.annotate(f"start: {series[5]} in one second", xy=(5 / 3600, max(series[5], 1)), xytext=(0.6, 300),
                fontsize=8, arrowprops=dict(arrowstyle="->", linewidth=0.6))
axes[1].set_xlabel("simulated hour of the day (dashed: a new catalogue published)")
axes[1].set_xlim(-0.3, 24)
axes[1].set_xticks(range(0, 25, 2))
fig.tight_layout()
png = os.path.join(out, "fleet-rps.png")
fig.savefig(png, dpi=110)
print(f"drawn: {png}")
PY
exit "$rc"
