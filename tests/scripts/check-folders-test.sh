#!/usr/bin/env bash
# scripts/check-folders on small made-up trees: each case writes a folder table and a few
# sources, and expects the check to pass or to fail naming the fault.
set -euo pipefail
check="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/scripts/check-folders"
source "$(dirname "${BASH_SOURCE[0]}")/expect.sh"

# tree NAME TABLE FILE=INCLUDE...: a git tree whose table is TABLE (lines "from: to...") and whose
# FILE holds `#include "INCLUDE"` (an empty INCLUDE: no include).
tree() {
  local dir="$work/$1" table=$2
  shift 2
  mkdir -p "$dir/docs"
  git -C "$dir" init -q
  { echo '<!-- folder-dependencies -->'; echo '```'; printf '%s\n' "$table"; echo '```'; echo '<!-- end folder-dependencies -->'; } \
    >"$dir/docs/architecture.md"
  for pair in "$@"; do
    local file=${pair%%=*} include=${pair#*=}
    mkdir -p "$dir/$(dirname "$file")"
    if [ -n "$include" ]; then echo "#include \"$include\"" >"$dir/$file"; else : >"$dir/$file"; fi
  done
  echo "$dir"
}

layered=$'platform/core:\ngame: platform/core\napp: game platform/core'
expect "allowed edges pass" pass "" \
  "$(tree allowed "$layered" platform/core/A.h= game/B.cpp=platform/core/A.h app/main.cpp=game/B.h)"
expect "an edge the table lacks fails at its line" fail "game/B.cpp:1: game may not include app (app/C.h)" \
  "$(tree edge "$layered" game/B.cpp=app/C.h app/C.h=)"
expect "the platform including a game folder fails" fail "platform/core may not include game" \
  "$(tree platform "$layered" platform/core/A.cpp=game/B.h game/B.h=)"
expect "a folder the table does not list fails" fail "folder bot is not in the table" \
  "$(tree unlisted "$layered" bot/Bot.cpp=platform/core/A.h platform/core/A.h=)"
expect "a cycle in the table fails" fail "form a cycle" \
  "$(tree cycle $'game: app\napp: game' game/B.h= app/C.h=)"
expect "a longer cycle fails" fail "form a cycle" \
  "$(tree cycle3 $'a: b\nb: c\nc: a' a/A.h= b/B.h= c/C.h=)"
expect "tests and benchmarks may include anything" pass "" \
  "$(tree tests "$layered" tests/game/T.cpp=app/C.h bench/b.cpp=app/C.h app/C.h=)"
expect "a tree without a table fails" fail "has no folder-dependencies table" \
  "$(d="$work/none"; mkdir -p "$d/docs"; git -C "$d" init -q; : >"$d/docs/architecture.md"; echo "$d")"

[ $failures -eq 0 ]
