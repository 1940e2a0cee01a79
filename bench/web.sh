#!/usr/bin/env bash
# Measures the web page in headless Chromium and writes its section of
# docs/PERFORMANCE.md: builds the page, installs the browser, then runs
# bench/web.py (--runs N, --out FILE).
set -euo pipefail
cd "$(dirname "$0")/.."

source tools/packages.sh
ensure_packages "${browser_test_packages[@]}"
./tools/build-web.sh
# Debian's Python, which has Debian's selenium.
exec /usr/bin/python3 bench/web.py "$@"
