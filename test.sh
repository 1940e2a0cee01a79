#!/usr/bin/env bash
# Sets everything up, builds, and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
# On CI a warning fails the build.
./tools/setup.sh ${CI:+-DVQ_WERROR=ON}
# The web page, and the real browser that its tests drive.
source tools/packages.sh
ensure_packages "${browser_test_packages[@]}"
./tools/build-web.sh
# SDL's dummy drivers let the window tests run without a display or sound card.
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
ctest --test-dir build --output-on-failure -j"$(nproc)"
