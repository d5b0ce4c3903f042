#!/usr/bin/env bash
# Builds the fuzz preset (clang 14, libFuzzer) and runs every fuzz target for
# SECONDS (default 60), at most FUZZ_JOBS (default 4) at once. New corpus entries
# go to build/fuzz/corpus/NAME (the seeds in tests/fuzz/corpus stay as they are);
# crash inputs are kept in tests/fuzz/crashes/NAME, beside the corpus, so the
# ordinary build replays them from then on. FUZZ_TARGETS="json httpresponse"
# runs only those. Prints one line per target.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
jobs=${FUZZ_JOBS:-4}
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake --preset fuzz "${launcher[@]}" >/dev/null
cmake --build --preset fuzz -j "$jobs"

root=$PWD
out=build/fuzz/runs
mkdir -p "$out"
run_one() {
    local name=$1 seconds=$2
    local work=$root/build/fuzz/corpus/$name crashes=$root/tests/fuzz/crashes/$name
    mkdir -p "$work" "$crashes"
    local started=$root/$out/$name.started
    touch "$started"
    # -fork keeps going after a finding, so one run reports every kind it meets.
    "$root/build/fuzz/tests/fuzz/fuzz_$name" -max_total_time="$seconds" -print_final_stats=1 \
        -rss_limit_mb=2048 -timeout=10 -fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
        -artifact_prefix="$crashes/" "$work" "$root/tests/fuzz/corpus/$name" \
        >"$root/$out/$name.log" 2>&1 || true
    rmdir "$crashes" 2>/dev/null || true
    local execs
    execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$root/$out/$name.log" | tail -1 |
            grep -o '[0-9]*$' || true)
    [ -n "$execs" ] || execs=$(grep -o '#[0-9]*' "$root/$out/$name.log" | tail -1 | tr -d '#' || true)
    local found=0
    [ -d "$crashes" ] && found=$(find "$crashes" -type f -newer "$started" | wc -l)
    printf '%-22s %12s executions  %3s new crash inputs\n' "$name" "${execs:-?}" "$found"
}
export -f run_one
export root out
targets=${FUZZ_TARGETS:-$(ls build/fuzz/tests/fuzz/ | sed -n 's/^fuzz_//p')}
printf '%s\n' $targets |
    xargs -P "$jobs" -I{} bash -c 'run_one "$1" "$2"' _ {} "$seconds"
