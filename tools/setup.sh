#!/usr/bin/env bash
# Shared by play.sh and test.sh: installs the Debian packages the build needs
# when they are missing, then configures (once) and builds (incrementally).
#   tools/setup.sh [--play | --page] [CMAKE-OPTION...]
# With --play only the game and its data are built, with none of the test and
# benchmark libraries; with --page only the asset tool, which the web page
# needs; without either, everything that the tests run. What it says goes to
# standard error, and nothing when everything is up to date.
set -euo pipefail

source "$(dirname "$0")/packages.sh"
build=${VQ_BUILD_DIR:-build}

if [ "${1:-}" = --play ] || [ "${1:-}" = --page ]; then
    targets=(velloquintarix vq_data)
    [ "$1" = --page ] && targets=(vq_assettool)
    shift
    ensure_packages "${play_packages[@]}"
    if [ ! -f "$build/CMakeCache.txt" ]; then
        cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVQ_BUILD_TESTS=OFF -DVQ_BUILD_BENCH=OFF "$@" >&2
    fi
    "$(dirname "$0")"/build-quietly.sh "$build" -j"$(nproc)" --target "${targets[@]}"
    exit
fi

ensure_packages "${play_packages[@]}" "${test_packages[@]}"
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVQ_BUILD_TESTS=ON "$@" >&2
elif ! grep -q '^VQ_BUILD_TESTS:BOOL=ON$' "$build/CMakeCache.txt" ||
    grep -q '^VQ_BUILD_BENCH:BOOL=OFF$' "$build/CMakeCache.txt"; then
    # A build folder set up without the tests (by play.sh, or where GoogleTest
    # was missing) gets its tests and benchmarks now.
    cmake -S . -B "$build" -DVQ_BUILD_TESTS=ON -DVQ_BUILD_BENCH=ON "$@" >&2
fi
"$(dirname "$0")"/build-quietly.sh "$build" -j"$(nproc)"
