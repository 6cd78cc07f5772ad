#!/usr/bin/env bash
# The incremental rebuild after touching quest/QuestManager.cpp: the `talon` target built again
# in BUILD_DIR (already built once), without the compiler cache so the compile itself counts.
# Usage: bench/rebuild.sh BUILD_DIR
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cmake --build "$1" --target talon > /dev/null
touch "$root/quest/QuestManager.cpp"
start=$(date +%s%N)
CCACHE_DISABLE=1 cmake --build "$1" --target talon > /dev/null
echo "rebuild after touching quest/QuestManager.cpp: $(( ($(date +%s%N) - start) / 1000000 )) ms"
