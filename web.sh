#!/usr/bin/env bash
# Builds the web game into build-web/ and serves it at http://127.0.0.1:8080/.
# Installs what is missing (Debian packages; the libraries' sources are
# fetched once into the user's cache folder, see scripts/web-libraries),
# builds the desktop authoring tool and the content it bakes (build/), then
# the WebAssembly game around that content. The files of build-web/web/ can be
# copied to any static host as they are.
#   ./web.sh [--build-only] [--port N]
set -euo pipefail
cd "$(dirname "$0")"

serve=1
port=8080
while [[ $# -gt 0 ]]; do
  case "$1" in
    --build-only) serve=0 ;;
    --port) port=${2:?--port needs a number}; shift ;;
    *) echo "usage: ./web.sh [--build-only] [--port N]" >&2; exit 2 ;;
  esac
  shift
done

RIDGEFIRE_WEB_DEPS=1 scripts/setup
jobs=${RIDGEFIRE_JOBS:-$(nproc)}

echo "== content (build/)"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs" --target ridgefire_content

echo "== libraries"
eval "$(RIDGEFIRE_JOBS=$jobs scripts/web-libraries)"
export EM_CACHE NODE_PATH=/usr/share/nodejs

echo "== web game (build-web/)"
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DRIDGEFIRE_WEB_LIBS="$RIDGEFIRE_WEB_LIBS" \
  -DRIDGEFIRE_NATIVE_CONTENT="$PWD/build/content" -DRIDGEFIRE_EM_CACHE="$EM_CACHE" >/dev/null
cmake --build build-web -j"$jobs"

if [[ $serve == 1 ]]; then
  exec scripts/web-serve --port "$port" build-web/web
fi
echo "web.sh: built build-web/web/"
