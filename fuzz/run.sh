#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each in turn:
#   fuzz/run.sh [--corpus DIR]... [SECONDS] [JOBS] [TARGET...]   (default: 600 s, 2 jobs, every target)
# Targets: jet_reader (the catalogue file reader), csv_reader (fbase-build's sources),
# data_operations (the data module's filter, search and sort against a model of their rules).
# Seeds are fuzz/seeds/<target>/, and for the reader the real Access files of
# tests/jet/fixtures and files our writer makes; each --corpus DIR (for example a folder of
# real Access files) is read as more seeds of every target run, never written. The growing
# corpus and any findings stay in fuzz/corpus-run/<target>/ (not committed); the last lines
# sum up each target. The build runs at most FUZZ_BUILD_JOBS jobs (default: the processors,
# at most 6).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
extra=()
while [ $# -gt 0 ]; do
  case "$1" in
    --corpus)
      [ $# -ge 2 ] && [ -d "$2" ] || { echo "fuzz/run.sh: --corpus needs a folder" >&2; exit 2; }
      extra+=("$(cd "$2" && pwd)")
      shift 2 ;;
    --corpus=*)
      dir=${1#--corpus=}
      [ -d "$dir" ] || { echo "fuzz/run.sh: --corpus needs a folder" >&2; exit 2; }
      extra+=("$(cd "$dir" && pwd)")
      shift ;;
    *) break ;;
  esac
done
seconds=${1:-600}
jobs=${2:-2}
targets=("${@:3}")
[ ${#targets[@]} -gt 0 ] || targets=(jet_reader csv_reader data_operations)
cpus=$(nproc)
build_jobs=${FUZZ_BUILD_JOBS:-$(( cpus < 6 ? cpus : 6 ))}

CXX=clang++-14 cmake -S "$here" -B "$here/build-fuzz" -G Ninja -DVESTOGRAD_FUZZ=ON -DVESTOGRAD_GUI=OFF \
  -DVESTOGRAD_TESTS=OFF >/dev/null
cmake --build "$here/build-fuzz" --parallel "$build_jobs" --target fuzz_seed_writer "${targets[@]/#/fuzz_}"

status=0
summary=()
for target in "${targets[@]}"; do
  run="$here/fuzz/corpus-run/$target"
  rm -rf "$run/seeds" "$run"/fuzz-*.log
  mkdir -p "$run/seeds" "$run/corpus" "$run/findings"
  [ -d "$here/fuzz/seeds/$target" ] && cp "$here/fuzz/seeds/$target"/* "$run/seeds/"
  if [ "$target" = jet_reader ]; then
    "$here/build-fuzz/bin/fuzz_seed_writer" "$run/seeds"
    cp "$here"/tests/jet/fixtures/*.mdb "$run/seeds/"
  fi
  # libFuzzer's own guess cuts inputs at 1 MB, which leaves the larger seeds only their first pages;
  # below 4096 bytes it would not let the inputs grow as far as its default does.
  largest=$(find "$run/seeds" "$run/corpus" "${extra[@]}" -type f -printf '%s\n' | sort -n | tail -1)
  max_len=$(( ${largest:-0} > 4096 ? largest : 4096 ))
  options=(-max_len="$max_len")
  [ -f "$here/fuzz/$target.dict" ] && options+=(-dict="$here/fuzz/$target.dict")
  (cd "$run" && "$here/build-fuzz/bin/fuzz_$target" "${options[@]}" -jobs="$jobs" -workers="$jobs" \
     -max_total_time="$seconds" -rss_limit_mb=2048 -malloc_limit_mb=512 -timeout=10 -print_final_stats=1 \
     -artifact_prefix="$run/findings/" corpus seeds "${extra[@]}") || status=1

  runs=$(awk '/^stat::number_of_executed_units:/ { s += $2 } END { print s + 0 }' "$run"/fuzz-*.log)
  cov=$(awk '{ for (i = 1; i < NF; ++i) { if ($i == "cov:" && $(i+1) > c) c = $(i+1); if ($i == "ft:" && $(i+1) > f) f = $(i+1) } }
             END { print c + 0, f + 0 }' "$run"/fuzz-*.log)
  findings=$(find "$run/findings" -type f | wc -l)
  summary+=("$target: ${runs:-0} executions, coverage ${cov% *} edges / ${cov#* } features, $findings findings in $run/findings")
done
printf '%s\n' "${summary[@]}"
exit $status
