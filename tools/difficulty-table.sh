#!/usr/bin/env bash
# Prints the README's difficulty tables: for each tower, human-like sim runs summed up
# (how many reach the goal, deaths a run, the checkpoints most runs die on the way to,
# the median climb; then deaths a run by quarter of the climb). Reads the summaries
# `fivetowers sim --human --runs K --report FILE` writes, or makes them first.
#
#   tools/difficulty-table.sh [--runs K] [--seed S] [--bin FIVETOWERS] [--out DIR]
#   tools/difficulty-table.sh REPORT.json...
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
runs=20
seed=1
out="$root/build/difficulty"
bin=""
reports=()
while [ $# -gt 0 ]; do
    case "$1" in
        --runs) runs="$2"; shift 2 ;;
        --seed) seed="$2"; shift 2 ;;
        --bin) bin="$2"; shift 2 ;;
        --out) out="$2"; shift 2 ;;
        -h|--help) sed -n '2,8p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        -*) echo "difficulty-table: unknown option $1" >&2; exit 2 ;;
        *) reports+=("$1"); shift ;;
    esac
done

if [ ${#reports[@]} -eq 0 ]; then
    if [ -z "$bin" ]; then
        for b in "$root/build/release/app/fivetowers" "$root/build/ci/app/fivetowers"; do
            [ -x "$b" ] && { bin="$b"; break; }
        done
    fi
    [ -x "$bin" ] || { echo "difficulty-table: no fivetowers binary (build it, or give --bin)" >&2; exit 2; }
    towers="$(jq '.maps | length' "$root/content/game.json")"
    mkdir -p "$out"
    data="$(mktemp -d)"
    trap 'rm -rf "$data"' EXIT
    for n in $(seq 1 "$towers"); do
        # A run that does not reach the goal is part of the measure: keep going.
        "$bin" --data-dir "$data" sim --tower "$n" --human --runs "$runs" --seed "$seed" \
            --report "$out/tower$n.json" > "$out/tower$n.txt" 2> /dev/null || true
        reports+=("$out/tower$n.json")
    done
fi

echo "| Tower | Checkpoints | Runs | Reached the goal | Deaths a run | Most died on the way to | Median climb |"
echo "| --- | --- | --- | --- | --- | --- | --- |"
for r in "${reports[@]}"; do
    jq -r '
        def pct: (. * 100 | round | tostring) + "%";
        ([.checkpoints[] | select(.diedOnTheWay > 0)] | sort_by(-.diedShare, .checkpoint) | .[:3]
            | map("\(.checkpoint) (\(.diedShare | pct))") | join(", ")) as $hard
        | "| \(.tower) \(.name) | \(.checkpoints | length) | \(.runs) | \(.totals.reachedGoal) of \(.runs)"
          + " | \(.totals.deathsPerRun * 100 | round / 100) | \(if $hard == "" then "none" else $hard end)"
          + " | \(if .totals.reachedGoal > 0 then "\(.totals.medianTime | round) s" else "-" end) |"
    ' "$r"
done

# The curve within each climb: deaths a run on the way through each quarter of its checkpoints.
echo
echo "| Tower | First quarter | Second quarter | Third quarter | Last quarter |"
echo "| --- | --- | --- | --- | --- |"
for r in "${reports[@]}"; do
    jq -r '
        (.checkpoints | length) as $n | .runs as $runs
        | [range(0; 4) as $q | .checkpoints[($q * $n / 4 | floor):(($q + 1) * $n / 4 | floor)]
            | (map(.deaths) | add) / $runs * 100 | round / 100 | tostring] as $quarters
        | "| \(.tower) \(.name) | " + ($quarters | join(" | ")) + " |"
    ' "$r"
done
