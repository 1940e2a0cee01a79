#!/usr/bin/env bash
# Measures the web page in headless Chromium and writes its section of
# docs/PERFORMANCE.md: builds the page, installs the browser and Lighthouse
# (npm's, at the version pinned here, beside the build: it needs Chromium
# only), then runs bench/web.py (--runs N, --out FILE).
set -euo pipefail
cd "$(dirname "$0")/.."

lighthouse_version=12.2.3
source tools/packages.sh
ensure_packages "${browser_test_packages[@]}"
# The npm that comes with Node where it does, Debian's otherwise.
command -v npm > /dev/null || ensure_packages npm
./tools/build-web.sh
lighthouse=${VQ_BUILD_DIR:-build}/lighthouse
installed=$(cat "$lighthouse/node_modules/lighthouse/package.json" 2>/dev/null |
            sed -n 's/^  "version": "\(.*\)",$/\1/p')
if [ "$installed" != "$lighthouse_version" ]; then
    npm install --no-audit --no-fund --prefix "$lighthouse" "lighthouse@$lighthouse_version" >&2
fi
# Debian's Python, which has Debian's selenium.
exec /usr/bin/python3 bench/web.py --lighthouse "$lighthouse/node_modules/.bin/lighthouse" "$@"
