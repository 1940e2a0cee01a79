#!/usr/bin/env bash
# Builds the web page into build-web/site/ with emscripten: the game compiled
# to WebAssembly, its data files and icons (made by the desktop build's asset
# tool, the only part of the desktop build that the page needs) and the page
# around it. build-web/ itself holds CMake's files, which are not the page's.
set -euo pipefail
cd "$(dirname "$0")/.."

./tools/setup.sh --page
source tools/packages.sh
ensure_packages "${web_packages[@]}"

build=${VQ_BUILD_DIR:-build}
web=${VQ_WEB_BUILD_DIR:-build-web}
if [ ! -f "$web/CMakeCache.txt" ]; then
    NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B "$web" -DCMAKE_BUILD_TYPE=Release \
        -DVQ_ASSETTOOL="$(cd "$build" && pwd)/tools/vq_assettool" >&2
fi
NODE_PATH=/usr/share/nodejs ./tools/build-quietly.sh "$web" -j"$(nproc)"
