#!/usr/bin/env bash
# The window's rows (window_bench) run again and again, one run at a time, and summed up: for each
# row the median of the runs, with the lowest and the highest, of the process CPU a frame, the main
# thread's part of it, the wall time a frame and the overdraw. On a machine shared with other
# builds one run says little. A counter a row does not have (the older program's) shows as -.
#
#   bench/window_series.sh [runs; default 5] [benchmark filter; default every row]
#
# WINDOW_BENCH names another build of the program (an older one, to compare).
#
# Needs the benchmarks built (cmake --build build --target window_bench) and a display: Xvfb's,
# named by EGGFRONT_TEST_DISPLAY as for the window tests.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-5}
filter=${2:-.}
bench=${WINDOW_BENCH:-build/bench/window_bench}
if ! [[ "$runs" =~ ^[1-9][0-9]*$ ]]; then
  echo "runs: a positive whole number" >&2
  exit 2
fi
if [ ! -x "$bench" ]; then
  echo "no $bench: build the benchmarks first (cmake --build build --target window_bench)" >&2
  exit 2
fi
if [ -z "${EGGFRONT_TEST_DISPLAY:-}" ]; then
  echo "EGGFRONT_TEST_DISPLAY is not set: start Xvfb and name its display" >&2
  exit 2
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# One line a row and run: name, then its counters by name.
rows="$work/rows.tsv"
: >"$rows"
for ((run = 1; run <= runs; ++run)); do
  TMPDIR=$work "$bench" --benchmark_filter="$filter" --benchmark_format=csv 2>"$work/bench.log" |
    awk -F, '
      NR == 1 { for (i = 1; i <= NF; ++i) { gsub(/"/, "", $i); col[i] = $i }; next }
      { gsub(/"/, ""); line = $1
        for (i = 11; i <= NF; ++i) if ($i != "") line = line "\t" col[i] "=" $i
        print line }' >>"$rows" || {
    cat "$work/bench.log" >&2
    exit 1
  }
  echo "run $run of $runs done at $(date +%H:%M:%S)" >&2
done

# Median, lowest and highest of one counter of one row over the runs.
summary() {
  local name=$1 counter=$2
  awk -F'\t' -v name="$name" -v counter="$counter" '
    $1 == name { for (i = 2; i <= NF; ++i) { split($i, kv, "="); if (kv[1] == counter) print kv[2] } }' \
    "$rows" | sort -g | awk '
      { v[NR] = $1 }
      END { if (NR == 0) { printf "-"; exit }
            m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
            printf "%.2f (%.2f-%.2f)", m, v[1], v[NR] }'
}

printf '%-62s %-22s %-22s %-22s %s\n' "row (median of $runs runs, lowest-highest)" "cpu_ms" "main_ms" \
  "wall_ms" "overdraw"
cut -f1 "$rows" | awk '!seen[$0]++' | while read -r name; do
  printf '%-62s %-22s %-22s %-22s %s\n' "$name" "$(summary "$name" cpu_ms)" "$(summary "$name" main_ms)" \
    "$(summary "$name" wall_ms)" "$(summary "$name" overdraw)"
done
