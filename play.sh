#!/usr/bin/env bash
# Sets everything up, builds, and starts the game in the folder it was started
# from (F12 pictures land there), reading the data files of the build.
set -euo pipefail
source=$(cd "$(dirname "$0")" && pwd)
build=${VQ_BUILD_DIR:-build}
[[ $build = /* ]] || build=$source/$build
(cd "$source" && ./tools/setup.sh --play)
exec "$build/velloquintarix" "$@"
