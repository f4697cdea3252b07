#!/usr/bin/env bash
# Builds the game and starts it: a window when a display exists, otherwise a headless run.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
eggfront_install_deps
eggfront_configure build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DEGGFRONT_BENCH=OFF
cmake --build build -j"$(nproc)" --target eggfront
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec build/eggfront "$@"
fi
echo "No display found: running headless for 10 seconds of game time."
exec build/eggfront --headless --seconds 10 "$@"
