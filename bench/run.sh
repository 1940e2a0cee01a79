#!/usr/bin/env bash
# Measures the game and writes docs/PERFORMANCE.md: builds (tools/setup.sh),
# installs what the measurements need (Xvfb, the XTEST library, Python),
# then runs bench/measure.py on a virtual display. Arguments go to
# measure.py (--runs N, --out FILE).
set -euo pipefail
cd "$(dirname "$0")/.."

./tools/setup.sh
source tools/packages.sh
ensure_packages "${bench_packages[@]}"

# Configure again: a build folder made before Google Benchmark was installed
# finds it now.
build=${VQ_BUILD_DIR:-build}
cmake -S . -B "$build" >/dev/null
cmake --build "$build" -j"$(nproc)" --target velloquintarix vq_bench vq_data vq_audio_paths

screen="1280x1024x24"
export VQ_BENCH_SCREEN=$screen
exec xvfb-run -a -s "-screen 0 $screen" python3 bench/measure.py --build "$build" "$@"
