#!/usr/bin/env bash
# Every quest scenario in content/scenarios/, one `talon run` each, one after the other, as a
# headless batch runs them (each from a fresh, throwaway data folder): game seconds played over
# wall seconds taken, and the same for the CPU time the runs used.
# Usage: bench/quests.sh BUILD_DIR
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
talon="$1/app/talon"
game=$(python3 -c "import json,sys; print(sum(json.load(open(f))['until'] for f in sys.argv[1:]))" \
    "$root"/content/scenarios/quest-*.json)
TIMEFORMAT='%R %U %S'
read -r wall user sys < <({ time for scenario in "$root"/content/scenarios/quest-*.json; do
    "$talon" run "$scenario" --content "$root/content" > /dev/null
done; } 2>&1)
python3 -c "
game, wall, cpu = $game, $wall, $user + $sys
print(f'quests: {game:.1f} game s in {wall:.3f} wall s ({game / wall:.0f}x real time), {cpu:.3f} CPU s ({game / cpu:.0f}x)')"
