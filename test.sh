#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: first the normal
# build, then the fuzz pass over the content readers (scripts/fuzz, in
# build-fuzz/), then the web build played in Chromium (scripts/web-test), then
# the same suites under AddressSanitizer + UndefinedBehaviorSanitizer in
# build-asan/. `--no-fuzz`, `--no-web` and `--no-sanitize` skip those passes
# (local use; CI runs them).
set -euo pipefail
cd "$(dirname "$0")"

sanitize=1
fuzz=1
web=1
for arg in "$@"; do
  case "$arg" in
    --no-sanitize) sanitize=0 ;;
    --no-fuzz) fuzz=0 ;;
    --no-web) web=0 ;;
    *) echo "usage: ./test.sh [--no-sanitize] [--no-fuzz] [--no-web]" >&2; exit 2 ;;
  esac
done

scripts/setup
jobs=$(nproc)

run_suite() {
  local dir=$1; shift
  cmake -S . -B "$dir" -DRIDGEFIRE_WERROR=ON "$@" >/dev/null
  cmake --build "$dir" -j"$jobs"
  (cd "$dir" && ctest --output-on-failure -j"$jobs" --timeout 900)
}

echo "== build and test (build/)"
run_suite build -DCMAKE_BUILD_TYPE=RelWithDebInfo

if [[ $fuzz == 1 ]]; then
  echo "== fuzz the content readers (build-fuzz/)"
  scripts/fuzz
fi

if [[ $web == 1 ]]; then
  echo "== web build and browser tests (build-web/)"
  scripts/web-test
fi

if [[ $sanitize == 1 ]]; then
  echo "== build and test under ASan + UBSan (build-asan/)"
  ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
    run_suite build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRIDGEFIRE_SANITIZE=ON
fi
echo "== all tests passed"
