#!/usr/bin/env bash
# Installs what is missing, builds the release preset and runs the game.
# Arguments are passed to the fivetowers executable.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target fivetowers
exec build/release/app/fivetowers "$@"
