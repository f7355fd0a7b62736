#!/usr/bin/env bash
# Installs what is missing, then runs every check in phases, each under its own header:
# the format check of the tracked sources, the optimised build with every test (unit tests,
# scenario scripts, bus-sim as a person uses it), all tests again under AddressSanitizer and
# UBSan, the tests of the code that runs threads under ThreadSanitizer, and short fuzzing runs
# of the scene reader and of the scenario language, and the browser build (bus-sim under node,
# the web app in headless Chromium). Each phase's full output goes to a log
# under build-logs/; the screen shows the headers, any failure, and one summary at the end.
#
# A phase is one line in the list at the bottom: "NAME|LOG|FUNCTION". BUS_JOBS bounds every
# parallel step (builds, test runs, fuzzing); the default is the machine's cores.
set -uo pipefail
cd "$(dirname "$0")/.."
jobs=${BUS_JOBS:-$(nproc)}  # BUS_JOBS=6 on a shared machine
logs=build-logs
mkdir -p "$logs"

phases=()  # "name|status|seconds|detail"
runs=()    # "build folder|tests|failed": one line per build that ran tests
failed_phases=0

header() { printf '\n== %s\n' "$1"; }

# The counts of a log's closing test line: ctest's "100% tests passed, 0 tests failed out of
# 632", or a "N passed, M failed" of our own drivers. Prints "TOTAL FAILED", or nothing.
test_counts() {
  local closing
  closing=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$1" | tail -n 1)
  if [ -n "$closing" ]; then
    local total bad
    total=$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$closing")
    bad=$(sed -E 's/.* ([0-9]+) tests? failed.*/\1/' <<<"$closing")
    echo "$total $bad"
  fi
}

# Runs one phase: NAME LOG BUILD-FOLDER COMMAND...; prints the tail of the log when it fails.
phase() {
  local name=$1 log=$logs/$2 folder=$3
  shift 3
  header "$name"
  local start=$SECONDS
  "$@" >"$log" 2>&1
  local status=$?
  local took=$((SECONDS - start))
  local detail=""
  local counts
  counts=$(test_counts "$log")
  if [ -n "$counts" ]; then
    local total bad
    read -r total bad <<<"$counts"
    runs+=("$folder|$total|$bad")
    detail="$((total - bad)) of $total tests passed in $folder"
    grep -E '^[0-9]+% tests passed' "$log" | tail -n 1
  fi
  if [ $status -ne 0 ]; then
    grep -E '^\s*[0-9]+ - .*\((Failed|SEGFAULT|Timeout|Subprocess aborted|Not Run|Exception)' "$log" ||
      tail -n 40 "$log"
    echo "-> failed after ${took}s; the whole output is in $log"
    failed_phases=$((failed_phases + 1))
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

# The code that runs threads, under ThreadSanitizer: the web requests' workers, the analytics
# writer and uploader, the ad simulation's event thread, the geolocation stand-in's server;
# the unit tests of those modules and the scenarios that drive them through bus-sim. Only
# those targets are built. Ends with ctest's closing line, so the summary counts it as a build.
threaded() {
  local programs=(test_engine_net test_platform_firebase test_platform_adsim test_game_ads)
  cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUS_TSAN=ON \
    -DBUS_BENCH=OFF &&
    cmake --build build-tsan -j "$jobs" --target "${programs[@]}" bus-sim || return 1
  local modules
  modules=$(IFS='|'; echo "${programs[*]}" | sed 's/test_//g')
  # Each unit test carries its module as a label; the threaded scenarios carry "threads".
  # The analytics soak forks recorders from a process that runs threads, which
  # ThreadSanitizer does not support; the other builds run it.
  TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/tests/tsan.supp" \
    ctest --test-dir build-tsan --output-on-failure -j "$jobs" -L "^($modules|threads)\$" \
    -E "^AnalyticsSoakTest\."
}

# A libFuzzer target keeps building and survives a short run: TARGET CORPUS [DICT].
fuzz_one() {
  local target=$1 seeds=$2 dict=${3:-}
  cmake --build build-fuzz -j "$jobs" --target "$target" || return 1
  local corpus
  corpus=$(mktemp -d)
  cp -r "$seeds"/. "$corpus"/
  # Workers at once, each running the target on its own mutations for the time given.
  build-fuzz/fuzz/"$target" -max_total_time=20 -max_len=4096 ${dict:+-dict=$dict} \
    -fork="$jobs" -ignore_crashes=0 "$corpus"
  local status=$?
  rm -rf "$corpus"
  return $status
}

fuzz() {
  CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUS_FUZZ=ON \
    -DBUS_BENCH=OFF || return 1
  fuzz_one fuzz_scene_reader fuzz/corpus/scene_reader fuzz/scene.dict || return 1
  # The scenario language: its corpus is the scenarios themselves.
  export BUS_ASSETS=$PWD/assets
  fuzz_one fuzz_scenario tests/scenarios fuzz/scenario.dict
}

# The browser build: the third-party libraries (built with emcc once, kept in build-web/),
# bus-sim under node with every scenario, and the web app in headless Chromium.
web() {
  NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DBUS_WEB_APP=ON &&
    NODE_PATH=/usr/share/nodejs cmake --build build-web -j "$jobs" &&
    ctest --test-dir build-web --output-on-failure -j "$jobs"
}

# The phases, in order: "NAME|LOG|BUILD FOLDER|FUNCTION". Every phase after the first runs
# even when an earlier one failed, so the summary tells it all.
list=(
  "dependencies|deps.log|-|scripts/install-deps.sh"
  "format check (clang-format, tracked sources)|format.log|-|format_check"
  "build and test (RelWithDebInfo, build/)|optimised.log|build/|optimised"
  "build and test under ASan and UBSan (build-asan/)|asan.log|build-asan/|sanitized"
  "threads under ThreadSanitizer (build-tsan/)|tsan.log|build-tsan/|threaded"
  "fuzz the scene reader and the scenario language, 20 s each (build-fuzz/)|fuzz.log|-|fuzz"
  "web: wasm build, bus-sim under node, the page in Chromium (build-web/)|web.log|build-web/|web"
)
ok=1
n=0
for entry in "${list[@]}"; do
  IFS='|' read -r name log folder fn <<<"$entry"
  n=$((n + 1))
  phase "$n/${#list[@]} $name" "$log" "$folder" $fn || ok=0
  [ $n = 1 ] && [ $ok = 0 ] && break  # nothing builds without the dependencies
done

header "summary"
for p in "${phases[@]}"; do
  IFS='|' read -r name status took detail <<<"$p"
  printf '  %-78s %-6s %4ss  %s\n' "$name" "$([ "$status" = 0 ] && echo ok || echo FAILED)" \
    "$took" "$detail"
done
# Each build runs its own copy of the tests, so a total counts test runs, not distinct tests.
total_runs=0
total_failed=0
for r in "${runs[@]}"; do
  IFS='|' read -r folder total bad <<<"$r"
  printf '  tests in %-12s %5s run, %5s passed, %s failed\n' "$folder" "$total" \
    "$((total - bad))" "$bad"
  total_runs=$((total_runs + total))
  total_failed=$((total_failed + bad))
done
echo "$((total_runs - total_failed)) of $total_runs test runs passed over ${#runs[@]} builds" \
  "(each build runs its own tests); $failed_phases of ${#phases[@]} phases failed"
[ $ok = 1 ]
