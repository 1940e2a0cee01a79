#!/usr/bin/env bash
# cmake --build with its arguments, its output on standard error (standard
# output belongs to the game that ./play.sh starts after it), and without the
# lines that only say a part was up to date: a build with nothing to do says
# nothing.
set -euo pipefail
cmake --build "$@" 2>&1 |
    sed -u -E '/^ninja: no work to do\.$/d
               /^\[[0-9]+\/[0-9]+\] Re-checking globbed directories\.\.\.$/d
               /^\[ *[0-9]+%\] Built target /d
               /^g?make(\[[0-9]+\])?: (Entering|Leaving) directory /d
               /^Consolidate compiler generated dependencies of target /d' >&2
