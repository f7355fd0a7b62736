#!/usr/bin/env bash
# Installs what is missing, then runs every check in phases, each under its own header:
# the format check of the tracked sources, the optimised build with every test (unit tests,
# scenario scripts, bus-sim as a person uses it), all tests again under AddressSanitizer and
# UBSan, and a short fuzzing run of the scene reader. Each phase's full output goes to a log
# under build-logs/; the screen shows the headers, any failure, and one summary at the end.
set -uo pipefail
cd "$(dirname "$0")/.."
jobs=${BUS_JOBS:-$(nproc)}  # BUS_JOBS=6 on a shared machine
logs=build-logs
mkdir -p "$logs"

phases=()    # "name|status|seconds|detail"
passed=0
failed=0

header() { printf '\n== %s\n' "$1"; }

# Runs one phase: NAME LOG COMMAND...; prints the tail of the log when it fails.
phase() {
  local name=$1 log=$logs/$2; shift 2
  header "$name"
  local start=$SECONDS
  "$@" >"$log" 2>&1
  local status=$?
  local took=$((SECONDS - start))
  local detail=""
  # ctest's closing line: "100% tests passed, 0 tests failed out of 632"
  local closing
  closing=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1)
  if [ -n "$closing" ]; then
    local total bad
    total=$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$closing")
    bad=$(sed -E 's/.* ([0-9]+) tests? failed.*/\1/' <<<"$closing")
    passed=$((passed + total - bad))
    failed=$((failed + bad))
    detail="$((total - bad)) of $total tests passed"
    echo "$closing"
  fi
  if [ $status -ne 0 ]; then
    grep -E '^\s*[0-9]+ - .*\((Failed|SEGFAULT|Timeout|Subprocess aborted|Not Run|Exception)' "$log" ||
      tail -n 40 "$log"
    echo "-> failed after ${took}s; the whole output is in $log"
    [ -z "$closing" ] && failed=$((failed + 1))
  else
    echo "-> ok in ${took}s${detail:+, $detail}"
  fi
  phases+=("$name|$status|$took|$detail")
  return $status
}

format_check() {
  if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    echo "not a git checkout: nothing to check"
    return 0
  fi
  # Exactly the tracked sources, so files in progress elsewhere are not judged.
  git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
}

optimised() {
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUS_BENCH=ON &&
    cmake --build build -j "$jobs" &&
    ctest --test-dir build --output-on-failure -j "$jobs"
}

sanitized() {
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBUS_SANITIZE=ON -DBUS_BENCH=OFF &&
    cmake --build build-asan -j "$jobs" &&
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
      ctest --test-dir build-asan --output-on-failure -j "$jobs"
}

# The scene reader's fuzz target keeps building and survives a short run of mutated scenes.
fuzz() {
  CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUS_FUZZ=ON \
    -DBUS_BENCH=OFF &&
    cmake --build build-fuzz --target fuzz_scene_reader || return 1
  local corpus
  corpus=$(mktemp -d)
  cp fuzz/corpus/scene_reader/* "$corpus"/
  build-fuzz/fuzz/fuzz_scene_reader -max_total_time=20 -max_len=4096 -dict=fuzz/scene.dict \
    "$corpus"
  local status=$?
  rm -rf "$corpus"
  return $status
}

# The browser build: the third-party libraries (built with emcc once, kept in build-web/),
# bus-sim under node with every scenario, and the web app in headless Chromium.
web() {
  NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DBUS_WEB_APP=ON &&
    NODE_PATH=/usr/share/nodejs cmake --build build-web -j "$jobs" &&
    ctest --test-dir build-web --output-on-failure -j "$jobs"
}

ok=1
if phase "1/6 dependencies" deps.log scripts/install-deps.sh; then
  # Every later phase runs even when an earlier one failed, so the summary tells it all.
  phase "2/6 format check (clang-format, tracked sources)" format.log format_check || ok=0
  phase "3/6 build and test (RelWithDebInfo, build/)" optimised.log optimised || ok=0
  phase "4/6 build and test under ASan and UBSan (build-asan/)" asan.log sanitized || ok=0
  phase "5/6 fuzz the scene reader for 20 s (build-fuzz/)" fuzz.log fuzz || ok=0
  phase "6/6 web: wasm build, bus-sim under node, the page in Chromium (build-web/)" web.log web || ok=0
else
  ok=0
fi

header "summary"
for p in "${phases[@]}"; do
  IFS='|' read -r name status took detail <<<"$p"
  printf '  %-58s %-6s %4ss  %s\n' "$name" "$([ "$status" = 0 ] && echo ok || echo FAILED)" \
    "$took" "$detail"
done
echo "$passed passed, $failed failed"
[ $ok = 1 ]
