#!/usr/bin/env bash
# Installs what is missing, builds, and runs the game headless: it boots from the first
# scene and prints a timeline of what happened. Extra arguments go to `bus-sim boot`.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# Its own build folder: switching between this and scripts/test.sh rebuilds nothing.
cmake -S . -B build-run -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUS_BENCH=OFF >/dev/null
cmake --build build-run --target bus-sim
exec build-run/apps/bus-sim/bus-sim boot "$@"
