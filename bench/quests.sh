#!/usr/bin/env bash
# Every quest scenario of content/scenarios/, one `talon run` each, one after the other, as a
# headless batch runs them: game seconds played over wall seconds taken.
# Usage: bench/quests.sh BUILD_DIR
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
talon="$1/app/talon"
game=0
start=$(date +%s%N)
for scenario in "$root"/content/scenarios/quest-*.json; do
    "$talon" run "$scenario" --content "$root/content" > /dev/null
    game=$(python3 -c "import json,sys; print($game + json.load(open(sys.argv[1]))['until'])" "$scenario")
done
wall=$(( ($(date +%s%N) - start) / 1000000 ))
python3 -c "print(f'quests: {$game:.1f} game s in {$wall / 1000:.3f} wall s: {$game * 1000 / $wall:.0f}x real time')"
