#!/usr/bin/env bash
# What the crowd benchmark's measured frames cost in instructions and cache misses, counted by
# valgrind's callgrind with a simulation of this machine's caches. The counts do not move with the
# load of the machine, as the benchmark's clock does, so a change can be weighed on a busy machine;
# only the measured frames are counted, not the crowd's set-up or the benchmark's bookkeeping.
#
#   bench/profile_crowd.sh [soldiers per side: 60, 125, 250 or 500; default 500] [frames; default 100]
#
# Prints, per frame, the instructions and the reads that miss the core's own last cache (its L2),
# split into Box2D, the C and C++ libraries and the game, then the functions that cost the most of
# each. The whole profile is left in build/profile/ for callgrind_annotate or kcachegrind. About a
# minute at 500 a side. Needs valgrind and the benchmarks built (cmake --build build).
set -euo pipefail
cd "$(dirname "$0")/.."

side=${1:-500}
frames=${2:-100}
bench=build/bench/battle_bench
case "$side" in
  60 | 125 | 250 | 500) ;;
  *) echo "soldiers per side: one of 60, 125, 250, 500" >&2; exit 2 ;;
esac
if ! [[ "$frames" =~ ^[1-9][0-9]*$ ]]; then
  echo "frames: a positive whole number" >&2
  exit 2
fi
if [ ! -x "$bench" ]; then
  echo "no $bench: build the benchmarks first (cmake --build build --target battle_bench)" >&2
  exit 2
fi
if ! command -v valgrind >/dev/null || ! command -v callgrind_annotate >/dev/null; then
  echo "valgrind is needed (apt-get install valgrind)" >&2
  exit 2
fi

# The data cache and the last cache a core keeps to itself, as the kernel describes them:
# size in bytes, ways, line size. Valgrind's defaults when the kernel says nothing.
cache() {
  local level=$1 type=$2 dir
  for dir in /sys/devices/system/cpu/cpu0/cache/index*; do
    [ "$(cat "$dir/level" 2>/dev/null)" = "$level" ] || continue
    [ "$(cat "$dir/type" 2>/dev/null)" = "$type" ] || continue
    local size
    size=$(cat "$dir/size")
    size=${size%K}
    echo "$((size * 1024)),$(cat "$dir/ways_of_associativity"),$(cat "$dir/coherency_line_size")"
    return
  done
}
caches=()
d1=$(cache 1 Data)
l2=$(cache 2 Unified)
[ -n "$d1" ] && caches+=("--D1=$d1")
[ -n "$l2" ] && caches+=("--LL=$l2")

mkdir -p build/profile
out="build/profile/crowd-$side.callgrind"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo "profiling $frames frames of the crowd of $side a side (caches: ${caches[*]:-valgrind defaults})..." >&2
if ! EGGFRONT_CROWD_FRAMES=$frames TMPDIR=$work valgrind --tool=callgrind \
  --toggle-collect='*TimedCrowdFrame*' --cache-sim=yes "${caches[@]}" \
  --callgrind-out-file="$out" "$bench" --benchmark_filter="CrowdedBattleFrame/$side/" \
  >"$work/bench.log" 2>"$work/valgrind.log"; then
  cat "$work/valgrind.log" >&2
  exit 1
fi

# Function rows of the profile, without the percentages: Ir, DLmr, name.
callgrind_annotate --auto=no --threshold=100 --show=Ir,DLmr --sort=Ir "$out" 2>/dev/null |
  sed -E 's/\([ 0-9.]+%\)//g' |
  awk '/file:function/ { rows = 1; next } rows && NF >= 3 && $1 ~ /^[0-9,]+$/ {
         ir = $1; miss = $2; gsub(",", "", ir); gsub(",", "", miss); if (miss == ".") miss = 0
         $1 = ""; $2 = ""; sub(/^ +/, ""); print ir "\t" miss "\t" $0 }' >"$work/rows.tsv"

awk -F'\t' -v frames="$frames" -v side="$side" '
  function part(name) {
    if (name ~ /libbox2d/) return "Box2D"
    if (name ~ /\/(libc|libm|libstdc\+\+|ld-linux)[^\/]*\.so/) return "C and C++ libraries"
    return "game"
  }
  { p = part($3); ir[p] += $1; miss[p] += $2; allIr += $1; allMiss += $2 }
  END {
    printf "crowd of %d a side, per measured frame:\n", side
    printf "  %-22s %12s %7s %14s %7s\n", "", "instructions", "", "L2-missing reads", ""
    split("Box2D|C and C++ libraries|game", order, "|")
    for (i = 1; i <= 3; ++i) {
      p = order[i]
      printf "  %-22s %12.0f %6.1f%% %14.0f %6.1f%%\n", p, ir[p] / frames, 100 * ir[p] / allIr,
             miss[p] / frames, allMiss ? 100 * miss[p] / allMiss : 0
    }
    printf "  %-22s %12.0f %7s %14.0f\n", "all", allIr / frames, "", allMiss / frames
  }' "$work/rows.tsv"

for column in 1 2; do
  if [ "$column" = 1 ]; then echo "most instructions (per frame):"; else echo "most L2-missing reads (per frame):"; fi
  sort -t$'\t' -k"$column,$column" -g -r "$work/rows.tsv" |
    awk -F'\t' -v c="$column" -v frames="$frames" 'NR <= 12 { printf "  %12.0f  %s\n", $c / frames, substr($3, 1, 110) }'
done
echo "profile: $out" >&2
