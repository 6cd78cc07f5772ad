#!/usr/bin/env bash
# Process start to the first level frame: `talon run` of a scenario that loads the level and
# ends at its first frame, from a fresh data folder each time. Prints the median and the best
# of RUNS wall times, and what the dynamic loader spends before main.
# Usage: bench/startup.sh BUILD_DIR [RUNS]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
talon="$1/app/talon"
runs="${2:-21}"
times=()
for _ in $(seq "$runs"); do
    start=$(date +%s%N)
    "$talon" run "$root/bench/first-frame.json" --content "$root/content" > /dev/null
    times+=($(( ($(date +%s%N) - start) / 1000 )))
done
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
echo "process start to first level frame: median $(( sorted[runs / 2] )) us, best $(( sorted[0] )) us ($runs runs)"
echo "shared libraries loaded: $(ldd "$talon" | wc -l)"
LD_DEBUG=statistics "$talon" run "$root/bench/first-frame.json" --content "$root/content" 2>&1 >/dev/null |
    grep -m1 "total startup time" | sed 's/^ *[0-9]*: *//'
