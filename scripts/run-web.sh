#!/usr/bin/env bash
# Builds the web app (WebAssembly and WebGL2) and serves it on 127.0.0.1, printing the
# address. BUS_WEB_HOST=0.0.0.0 serves it to the local network too (a phone on the same
# Wi-Fi opens http://THIS-MACHINE:PORT/). Usage: scripts/run-web.sh [PORT] (default 8080)
set -euo pipefail
cd "$(dirname "$0")/.."
port=${1:-8080}
jobs=${BUS_JOBS:-$(nproc)}
scripts/install-deps.sh
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUS_WEB_APP=ON >/dev/null
cmake --build build-web -j "$jobs" --target bus-web
exec node tests/web/serve.mjs build-web/apps/bus-web "$port"
