#!/usr/bin/env bash
# Every quest of the level played headless, one `talon run` process each, one after the other,
# as a batch runs them (each from a fresh, throwaway data folder): game seconds played over wall
# seconds taken, and the same for the CPU time the runs used. The scenarios are the bot's plays
# of each quest on seed 1 (`talon autoplay --quest Q --seed 1 --scenario FILE`), recorded first
# and not timed. Only the plays that complete their quest are timed, so that no run is a bot
# circling until its time limit.
# Usage: bench/quests.sh BUILD_DIR
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
talon="$1/app/talon"
plays=$(mktemp -d)
trap 'rm -rf "$plays"' EXIT
quests=0
while :; do
    # A play that fails exits 1 and still leaves its result (its scenario is not kept); a quest
    # past the level's last is refused with 2, which ends the list.
    status=0
    "$talon" autoplay --quest "$quests" --seed 1 --content "$root/content" \
        --result "$plays/result-$quests.json" --scenario "$plays/quest-$quests.json" > /dev/null 2>&1 || status=$?
    [ $status -eq 2 ] && break
    [ $status -eq 0 ] || rm -f "$plays/quest-$quests.json"
    quests=$((quests + 1))
done
completed=$(ls "$plays"/quest-*.json | wc -l)
game=$(python3 -c "import json,sys; print(sum(json.load(open(f))['until'] for f in sys.argv[1:]))" "$plays"/quest-*.json)
TIMEFORMAT='%R %U %S'
read -r wall user sys < <({ time for scenario in "$plays"/quest-*.json; do
    "$talon" run "$scenario" --content "$root/content" > /dev/null
done; } 2>&1)
python3 -c "
game, wall, cpu = $game, $wall, $user + $sys
print(f'quests: $completed of $quests completed by the bot; {game:.1f} game s in {wall:.3f} wall s ({game / wall:.0f}x real time), {cpu:.3f} CPU s ({game / cpu:.0f}x)')"
