#!/usr/bin/env bash
# Sets everything up, builds the game's web page into build-web/site/ and
# serves it on this machine until Ctrl-C: PORT=N ./web.sh for another port
# than 8000. Any static web server can serve build-web/site/ as well.
set -euo pipefail
cd "$(dirname "$0")"
./tools/build-web.sh
port=${PORT:-8000}
echo
echo "The game is at http://127.0.0.1:$port/ (Ctrl-C stops the server)"
echo
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build-web/site
