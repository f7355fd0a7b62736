#!/usr/bin/env bash
# Installs what is missing, builds, and runs the game headless: it boots from the first
# scene and prints a timeline of what happened. Extra arguments go to `bus-sim boot`.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUS_BENCH=OFF >/dev/null
cmake --build build --target bus-sim
exec build/apps/bus-sim/bus-sim boot "$@"
