#!/usr/bin/env bash
# Shared by play.sh and test.sh: installs the Debian packages the build needs
# when they are missing, then configures (once) and builds (incrementally).
set -euo pipefail

source "$(dirname "$0")/packages.sh"
ensure_packages "${play_packages[@]}" "${test_packages[@]}"

build=${VQ_BUILD_DIR:-build}
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
fi
cmake --build "$build" -j"$(nproc)"
