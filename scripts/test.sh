#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: unit tests and scenario scripts in
# an optimised build, then all of them again under AddressSanitizer and UBSan, then a short
# fuzzing run of the scene reader.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUS_BENCH=ON >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBUS_SANITIZE=ON -DBUS_BENCH=OFF >/dev/null
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"

# The scene reader's fuzz target keeps building and survives a short run of mutated scenes.
CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUS_FUZZ=ON -DBUS_BENCH=OFF >/dev/null
cmake --build build-fuzz --target fuzz_scene_reader
corpus=$(mktemp -d)
cp fuzz/corpus/scene_reader/* "$corpus"/
build-fuzz/fuzz/fuzz_scene_reader -max_total_time=20 -max_len=4096 -dict=fuzz/scene.dict "$corpus" 2>&1 | tail -n 1
rm -rf "$corpus"
