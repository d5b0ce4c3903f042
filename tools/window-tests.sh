#!/usr/bin/env bash
# Runs the window test binary under a virtual display (Xvfb with Mesa's software
# renderer), one test suite per process: the leak check at the end of a process that
# opened several GL contexts crashes now and then while it stops the driver's threads.
# Without xvfb-run, or when no virtual display starts, it says so in one line and exits
# 77, which CTest reports as skipped. Extra arguments go to one run of the binary.
set -uo pipefail
binary="$1"
shift
here="$(cd "$(dirname "$0")" && pwd)"
# The desktop bus and the GL driver keep a few bytes for the life of the process.
export LSAN_OPTIONS="suppressions=$here/window-tests.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export SDL_AUDIODRIVER=dummy

display=()
if [ -z "${DISPLAY:-}" ] || [ -n "${FT_FORCE_XVFB:-}" ]; then
  if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "window tests skipped: xvfb-run is not installed (tools/install-deps.sh installs it)"
    exit 77
  fi
  if ! xvfb-run -a -s "-screen 0 1280x720x24" true >/dev/null 2>&1; then
    echo "window tests skipped: no virtual display could start"
    exit 77
  fi
  display=(xvfb-run -a -s "-screen 0 1280x720x24")
fi

if [ $# -gt 0 ]; then
  exec "${display[@]}" "$binary" "$@"
fi
# One virtual display for every suite: starting one per suite races for display numbers
# when other tests run beside it. Inside it DISPLAY is set, so this script runs the suites.
if [ ${#display[@]} -gt 0 ]; then
  exec "${display[@]}" env -u FT_FORCE_XVFB "$0" "$binary"
fi
# The listing starts with the test main's banner line; suites are the lines that name one.
suites=$("$binary" --gtest_list_tests | sed -n 's/^\([A-Za-z_][A-Za-z0-9_/]*\)\..*/\1/p')
# A suite that fails runs once more: these tests lean on a virtual display and a software
# GL driver shared with the rest of the machine. A failure that comes back fails the test;
# one that does not is still named at the end, its first output above.
failed=()
flaky=()
for suite in $suites; do
  "$binary" --gtest_filter="$suite.*"
  rc=$?
  [ $rc -eq 0 ] && continue
  echo "window suite $suite ended with exit $rc; running it once more"
  if "$binary" --gtest_filter="$suite.*"; then
    flaky+=("$suite (first exit $rc)")
  else
    failed+=("$suite (exit $rc, then $?)")
  fi
done
[ ${#flaky[@]} -eq 0 ] || echo "window suites that failed once and passed when run again: ${flaky[*]}"
if [ ${#failed[@]} -gt 0 ]; then
  echo "window suites failed twice: ${failed[*]}"
  exit 1
fi
