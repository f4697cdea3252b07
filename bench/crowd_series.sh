#!/usr/bin/env bash
# The crowd series and the whole stages run again and again, one run at a time, and summed up
# against the frame budgets the battle is held to. On a machine shared with others one run says
# little (the same frames cost three times as much in one minute as in the next, as the shared
# cache fills and empties), so this tells how often the budgets are met and how the game's part
# of a frame compares with Box2D's own step in the same run.
#
#   bench/crowd_series.sh [runs; default 6] [cores, comma-separated, taken in turn; default the last]
#
# Prints a line a run (the clock, the core, then for each crowd mean / 99th-percentile frame in ms
# with Box2D's step in parentheses, then each whole stage in simulated seconds per wall second) and
# a summary. Needs the benchmarks built (cmake --build build).
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-6}
cores=${2:-$(($(nproc) - 1))}
bench=build/bench/battle_bench
if ! [[ "$runs" =~ ^[1-9][0-9]*$ ]]; then
  echo "runs: a positive whole number" >&2
  exit 2
fi
if ! [[ "$cores" =~ ^[0-9]+(,[0-9]+)*$ ]]; then
  echo "cores: whole numbers separated by commas, such as 10,12,14" >&2
  exit 2
fi
if [ ! -x "$bench" ]; then
  echo "no $bench: build the benchmarks first (cmake --build build --target battle_bench)" >&2
  exit 2
fi
IFS=, read -r -a core_list <<<"$cores"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# One row a benchmark: run, clock, core, name, then its counters by name.
rows="$work/rows.tsv"
: >"$rows"

# The crowds and the stages report different counters, which one CSV table cannot hold: they
# run as two calls.
csv_rows() {
  local run=$1 clock=$2 core=$3 filter=$4
  TMPDIR=$work taskset -c "$core" "$bench" --benchmark_filter="$filter" --benchmark_format=csv \
    2>"$work/bench.log" |
    awk -F, -v run="$run" -v clock="$clock" -v core="$core" '
      NR == 1 { for (i = 1; i <= NF; ++i) { gsub(/"/, "", $i); col[i] = $i }; next }
      { gsub(/"/, ""); line = run "\t" clock "\t" core "\t" $1
        for (i = 11; i <= NF; ++i) if ($i != "") line = line "\t" col[i] "=" $i
        print line }' >>"$rows" || {
    cat "$work/bench.log" >&2
    exit 1
  }
}

for ((run = 1; run <= runs; ++run)); do
  core=${core_list[$(((run - 1) % ${#core_list[@]}))]}
  clock=$(date +%H:%M:%S)
  csv_rows "$run" "$clock" "$core" 'CrowdedBattleFrame'
  csv_rows "$run" "$clock" "$core" 'WholeStage'
  awk -F'\t' -v run="$run" '
    $1 == run {
      head = $2 " core " $3
      for (i = 5; i <= NF; ++i) { split($i, kv, "="); v[kv[1]] = kv[2] }
      if ($4 ~ /^Crowded/) out = out sprintf("  %d: %.2f / %.2f (%.2f)", v["units"], v["mean_ms"], v["p99_ms"], v["box2d_ms"])
      else { split($4, name, "/"); out = out sprintf("  stage %s: %d", name[2], int(v["sim_per_wall"])) }
    }
    END { print head out }' "$rows"
done

# The budgets, for the crowds of 250 and 500 a side (about 500 and 1,000 units): at 500 units a
# tenth of a 60 fps frame on average and a quarter of it at the 99th percentile; at 1,000 units a
# quarter on average; a whole stage at least as fast as it ran before the crowd was made cheap.
awk -F'\t' -v runs="$runs" '
  function range(a, b) { a = sprintf("%.2f", a); b = sprintf("%.2f", b); return a == b ? a : a "-" b }
  function keep(key, x) {
    if (!(key in lo) || x < lo[key]) lo[key] = x
    if (!(key in hi) || x > hi[key]) hi[key] = x
  }
  {
    delete v
    for (i = 5; i <= NF; ++i) { split($i, kv, "="); v[kv[1]] = kv[2] }
    if ($4 ~ /^Crowded/) {
      split($4, name, "/"); side = name[2] + 0; units[side] = v["units"]
      if (!(side in seen)) { seen[side] = 1; order[++sideCount] = side }
      keep(side " mean", v["mean_ms"]); keep(side " p99", v["p99_ms"]); keep(side " box2d", v["box2d_ms"])
      if (v["box2d_ms"] > 0) ratio[side, ++ratios[side]] = (v["mean_ms"] - v["box2d_ms"]) / v["box2d_ms"]
      if (side == 250 && v["mean_ms"] <= 1.7 && v["p99_ms"] <= 4) ++met500
      if (side == 500 && v["mean_ms"] <= 4) ++met1000
    } else {
      ++stages; keep("stage", v["sim_per_wall"]); if (v["sim_per_wall"] >= 1900) ++fastStages
    }
  }
  END {
    printf "%d runs; mean / 99th percentile frame in ms (Box2D step), lowest-highest:\n", runs
    for (k = 1; k <= sideCount; ++k) {
      s = order[k]
      # The median, by an insertion sort (no sort of arrays in a plain awk).
      for (j = 1; j <= ratios[s]; ++j) {
        x = ratio[s, j]
        for (at = j; at > 1 && r[at - 1] > x; --at) r[at] = r[at - 1]
        r[at] = x
      }
      c = ratios[s]; m = c == 0 ? 0 : c % 2 ? r[(c + 1) / 2] : (r[c / 2] + r[c / 2 + 1]) / 2
      printf "  %5d units: %s / %s (%s); the game %.1f times Box2D (median)\n", units[s],
             range(lo[s " mean"], hi[s " mean"]), range(lo[s " p99"], hi[s " p99"]),
             range(lo[s " box2d"], hi[s " box2d"]), m
    }
    printf "  500 units, mean <= 1.7 ms and 99th percentile <= 4 ms: %d of %d runs\n", met500, runs
    printf "  1,000 units, mean <= 4 ms: %d of %d runs\n", met1000, runs
    # Whole seconds rounded down, so that a stage just short of 1,900 does not read as 1,900.
    if (stages) printf "  whole stages: %d-%d simulated s per wall s, %d of %d at or above 1,900\n",
                       int(lo["stage"]), int(hi["stage"]), fastStages, stages
  }' "$rows"
