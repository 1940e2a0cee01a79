#!/usr/bin/env bash
# Shared by play.sh and test.sh: installs the Debian packages the build needs
# when they are missing, then configures (once) and builds (incrementally).
set -euo pipefail

packages=(g++ cmake make pkg-config libsdl2-dev libgtest-dev libgmock-dev libpng-dev libbenchmark-dev)

missing=()
if command -v dpkg-query >/dev/null 2>&1; then
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
fi

if ((${#missing[@]})); then
    echo "Installing missing packages: ${missing[*]}"
    if [ "$(id -u)" -eq 0 ]; then
        apt-get update
        DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
    elif command -v sudo >/dev/null 2>&1; then
        sudo apt-get update
        sudo DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
    else
        echo "These packages are missing and neither root nor sudo is available. Install them with:" >&2
        echo "  apt-get install ${missing[*]}" >&2
        exit 1
    fi
fi

build=${VQ_BUILD_DIR:-build}
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
fi
cmake --build "$build" -j"$(nproc)"
