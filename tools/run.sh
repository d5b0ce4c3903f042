#!/usr/bin/env bash
# Installs what is missing, builds the release preset and runs the game.
# Without arguments the game starts in a window; arguments go to the fivetowers
# executable (for example `tools/run.sh prefs dump`).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target fivetowers
if [ $# -eq 0 ]; then set -- play; fi
exec build/release/app/fivetowers "$@"
