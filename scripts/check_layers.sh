#!/usr/bin/env bash
# Fails when a file under src/ includes from a layer above its own. The layers, lowest first:
#   platform                              the engine; includes only itself
#   core (all of it but core/app)         the game's shared base; platform and core
#   battle, progression, ui, services     the subsystems; the layers below and one another
# core/app and main.cpp are the composition root: they may include any layer, and no other file
# includes them. Every include of our own is written from src/ ("core/data/GameData.h"); one in
# angle brackets is checked the same way.
set -euo pipefail
cd "$(dirname "$0")/.."

find src -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z |
  xargs -0 grep -nH -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*("|<(platform|core|battle|progression|ui|services)/)' |
  awk '
    function layer(path) {
      if (path ~ /^platform\//) return 0
      if (path ~ /^core\/app\// || path == "main.cpp") return 3
      if (path ~ /^core\//) return 1
      if (path ~ /^(battle|progression|ui|services)\//) return 2
      return -1
    }
    BEGIN {
      who[0] = "a platform file"; who[1] = "a core file"; who[2] = "a subsystem file"
      what[1] = "core"; what[2] = "a subsystem"; what[3] = "the composition root"
    }
    {
      # file:line:#include "target" (or <target>)
      split($0, part, ":")
      file = part[1]; line = part[2]
      target = $0
      sub(/^[^"<]*["<]/, "", target); sub(/[">].*$/, "", target)
      from = layer(substr(file, 5))
      to = layer(target)
      if (from < 0) {
        printf "%s:%s: the file lies outside every layer folder\n", file, line; bad++
      } else if (to < 0) {
        printf "%s:%s: \"%s\" is not written from a layer folder under src/\n", file, line, target; bad++
      } else if (from != 3 && to > from) {
        printf "%s:%s: %s includes %s, which belongs to %s above it\n", file, line, who[from], target, what[to]; bad++
      }
    }
    END {
      if (bad) { printf "%d include(s) reach a higher layer\n", bad; exit 1 }
      print "layers: every include reaches its own layer or one below"
    }'
