#!/usr/bin/env bash
# Installs what is missing, builds, and runs the game: in a window (bus-game) when a display
# is present, otherwise headless, booting from the first scene and printing a timeline of
# what happened (bus-sim boot). Extra arguments go to the program that runs. BUS_JOBS bounds
# the build's parallel jobs (default: the machine's cores).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${BUS_JOBS:-$(nproc)}
scripts/install-deps.sh
# Its own build folder: switching between this and scripts/test.sh rebuilds nothing.
cmake -S . -B build-run -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUS_BENCH=OFF >/dev/null
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  cmake --build build-run -j "$jobs" --target bus-game
  exec build-run/apps/bus-game/bus-game "$@"
fi
echo "run-game: no display found (DISPLAY and WAYLAND_DISPLAY are unset);" \
     "running the headless boot timeline instead." >&2
cmake --build build-run -j "$jobs" --target bus-sim
exec build-run/apps/bus-sim/bus-sim boot "$@"
