#!/usr/bin/env bash
# How well an autoplay sweep fills the cores: the sweep of every quest on SEEDS seeds (default
# 3), JOBS at a time (default every core), run twice into one report folder, so that the second
# sweep orders its runs by the first one's times. For each sweep: its wall time, the sum of its
# runs' wall times (what one core would take, less the process starts in parallel), the
# longest run, and the parallelism reached (sum / wall) against its ceiling
# min(JOBS, sum / longest).
# Usage: bench/sweep.sh BUILD_DIR [JOBS] [SEEDS]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
talon="$(cd "$1" && pwd)/app/talon"
jobs="${2:-$(nproc)}"
seeds="${3:-3}"
report="$(mktemp -d)"
trap 'rm -rf "$report"' EXIT

for sweep in first second; do
  start=$(date +%s%N)
  "$talon" autoplay --seeds "$seeds" --jobs "$jobs" --content "$root/content" --report "$report" > /dev/null 2>&1 || true
  wall=$(( $(date +%s%N) - start ))
  python3 - "$report/run-times.json" "$wall" "$jobs" "$sweep" <<'PY'
import json, sys
times = json.load(open(sys.argv[1]))
wall = int(sys.argv[2]) / 1e9
jobs = int(sys.argv[3])
total, longest = sum(times.values()), max(times.values())
ceiling = min(jobs, total / longest)
print(f"{sys.argv[4]} sweep: {len(times)} runs, wall {wall:.1f} s, runs {total:.1f} s, longest {longest:.1f} s, "
      f"parallelism {total / wall:.2f} of ceiling {ceiling:.2f} ({total / wall / ceiling:.0%})")
PY
done
