#!/usr/bin/env bash
# Runs the window test binary under a virtual display (Xvfb with Mesa's software
# renderer). Without xvfb-run, or when no virtual display starts, it says so in one
# line and exits 77, which CTest reports as skipped.
set -uo pipefail
binary="$1"
shift
here="$(cd "$(dirname "$0")" && pwd)"
# The desktop bus and the GL driver keep a few bytes for the life of the process.
export LSAN_OPTIONS="suppressions=$here/window-tests.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export SDL_AUDIODRIVER=dummy
if [ -n "${DISPLAY:-}" ] && [ -z "${FT_FORCE_XVFB:-}" ]; then
  exec "$binary" "$@"
fi
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "window tests skipped: xvfb-run is not installed (tools/install-deps.sh installs it)"
  exit 77
fi
if ! xvfb-run -a -s "-screen 0 1280x720x24" true >/dev/null 2>&1; then
  echo "window tests skipped: no virtual display could start"
  exit 77
fi
exec xvfb-run -a -s "-screen 0 1280x720x24" "$binary" "$@"
