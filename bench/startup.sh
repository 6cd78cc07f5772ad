#!/usr/bin/env bash
# Process start to the first level frame: `talon run` of a scenario that loads the level and
# ends at its first frame, from a fresh data folder each time, run in turn with `startup_bare`
# (a program that does nothing, linked with the same shared libraries). Prints the median and
# the best of RUNS wall times of each, the median ratio, and what the dynamic loader spends
# before main. Times come from bash's own clock, so no timing process is counted. With
# OTHER_TALON set (another build's talon, say the tree before a change) that one runs in the
# same turns too.
# Usage: [OTHER_TALON=PATH] bench/startup.sh BUILD_DIR [RUNS]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
talon="$1/app/talon"
bare="$1/bench/startup_bare"
runs="${2:-21}"
now_us() { echo $(( ${EPOCHREALTIME/./} )); }
other="${OTHER_TALON:-}"
talon_times=()
bare_times=()
other_times=()
for _ in $(seq "$runs"); do
    start=$(now_us)
    "$talon" run "$root/bench/first-frame.json" --content "$root/content" > /dev/null
    talon_times+=($(( $(now_us) - start )))
    start=$(now_us)
    "$bare"
    bare_times+=($(( $(now_us) - start )))
    if [[ -n "$other" ]]; then
        start=$(now_us)
        "$other" run "$root/bench/first-frame.json" --content "$root/content" > /dev/null
        other_times+=($(( $(now_us) - start )))
    fi
done
median() { printf '%s\n' "$@" | sort -n | sed -n "$(( ($# + 1) / 2 ))p"; }
best() { printf '%s\n' "$@" | sort -n | head -1; }
talon_median=$(median "${talon_times[@]}")
bare_median=$(median "${bare_times[@]}")
echo "process start to first level frame: median $talon_median us, best $(best "${talon_times[@]}") us ($runs runs)"
echo "bare program, same libraries: median $bare_median us, best $(best "${bare_times[@]}") us"
echo "ratio of the medians: $(awk -v t="$talon_median" -v b="$bare_median" 'BEGIN { printf "%.2f", t / b }')"
if [[ -n "$other" ]]; then
    other_median=$(median "${other_times[@]}")
    echo "$other: median $other_median us, ratio $(awk -v t="$other_median" -v b="$bare_median" 'BEGIN { printf "%.2f", t / b }')"
fi
echo "shared libraries loaded: $(ldd "$talon" | wc -l)"
LD_DEBUG=statistics "$talon" run "$root/bench/first-frame.json" --content "$root/content" 2>&1 >/dev/null |
    grep -m1 "total startup time" | sed 's/^ *[0-9]*: *//'
