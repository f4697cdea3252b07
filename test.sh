#!/usr/bin/env bash
# Builds everything and runs every test: first a normal build and its tests, then a release build,
# then the same tests under the address and undefined-behaviour sanitizers. Window tests run under
# Xvfb.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
eggfront_install_deps
jobs=$(nproc)

echo "== format check"
mapfile -t sources < <(git ls-files 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'tools/*.cpp' 2>/dev/null || true)
if [ ${#sources[@]} -gt 0 ]; then
  clang-format --dry-run --Werror "${sources[@]}"
fi

echo "== layer check"
scripts/check_layers.sh

# One virtual display for the window tests of both builds.
if [ -z "${DISPLAY:-}" ]; then
  # The first free display number, so two test runs on one machine do not share a server.
  display=97
  while [ -e "/tmp/.X${display}-lock" ]; do display=$((display + 1)); done
  Xvfb ":$display" -screen 0 1024x1280x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  trap 'kill $xvfb_pid 2>/dev/null || true' EXIT
  export EGGFRONT_TEST_DISPLAY=":$display"
else
  export EGGFRONT_TEST_DISPLAY="$DISPLAY"
fi

echo "== build"
eggfront_configure build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$jobs"
echo "== tests"
ctest --test-dir build --output-on-failure -j"$jobs" --timeout 300

echo "== release build"
# Built, not run: GCC warns differently at -O3, and a warning is an error, so every build type
# must be seen to build, as a user builds it (with the precompiled headers, which change what GCC
# reports; said outright, because a build folder keeps the choice it was configured with).
eggfront_configure build-release -DCMAKE_BUILD_TYPE=Release -DCMAKE_DISABLE_PRECOMPILE_HEADERS=OFF
cmake --build build-release -j"$jobs"

echo "== sanitizer build (address, undefined)"
eggfront_configure build-asan -DCMAKE_BUILD_TYPE=Debug -DEGGFRONT_SANITIZE=ON -DEGGFRONT_BENCH=OFF
cmake --build build-asan -j"$jobs"
echo "== sanitizer tests"
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j"$jobs" --timeout 600

echo "== fuzzing the file readers (clang, libFuzzer with address and undefined-behaviour sanitizers)"
# Without the precompiled headers, so that a file of the game or the engine that forgets an
# include shows.
CC=clang CXX=clang++ eggfront_configure build-fuzz -DCMAKE_BUILD_TYPE=Debug -DEGGFRONT_SANITIZE=ON \
  -DEGGFRONT_FUZZ=ON -DEGGFRONT_BENCH=OFF -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON
cmake --build build-fuzz -j"$jobs" --target fuzz_targets
# The three readers are fuzzed side by side, each on one core, each with a log of its own.
targets=(save_reader level_reader localization_reader)
pids=()
for target in "${targets[@]}"; do
  # The fuzzer adds what it finds to its corpus: it works on a copy, never on the committed files.
  corpus="build-fuzz/fuzz/corpus/$target"
  rm -rf "$corpus" && mkdir -p "$corpus"
  find "tests/fuzz/$target/seeds" "tests/fuzz/$target/regressions" -type f ! -name .gitkeep \
    -exec cp {} "$corpus/" \;
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "build-fuzz/fuzz/fuzz_$target" -max_total_time=30 -print_final_stats=1 \
    -artifact_prefix="build-fuzz/fuzz/$target-" "$corpus" >"build-fuzz/fuzz/$target.log" 2>&1 &
  pids+=($!)
done
failed=0
for i in "${!targets[@]}"; do
  target=${targets[$i]}
  echo "-- $target"
  if wait "${pids[$i]}"; then
    grep -E '^(Done|stat::)' "build-fuzz/fuzz/$target.log" || true
  else
    tail -n 80 "build-fuzz/fuzz/$target.log"
    echo "fuzz_$target found a failing input: build-fuzz/fuzz/$target-*"
    failed=1
  fi
done
exit "$failed"
