#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Without a display
# it runs offscreen and writes a screenshot instead. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target artillery artillery-author
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "run.sh: no display found; running offscreen and writing ridgefire-screenshot.png"
  exec build/app/artillery --offscreen --seconds 8 --screenshot ridgefire-screenshot.png "$@"
fi
exec build/app/artillery "$@"
