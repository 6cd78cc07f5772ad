#!/usr/bin/env bash
# scripts/check-headers on small made-up trees: each case writes a few sources and expects the
# check to pass or to fail naming the include chain.
set -euo pipefail
check="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/scripts/check-headers"
source "$(dirname "${BASH_SOURCE[0]}")/expect.sh"

# tree NAME FILE=INCLUDE...: a git tree whose FILE holds `#include INCLUDE` (quotes or angle
# brackets as given; an empty INCLUDE: no include). A FILE named twice gets both lines.
tree() {
  local dir="$work/$1"
  shift
  mkdir -p "$dir"
  git -C "$dir" init -q
  for pair in "$@"; do
    local file=${pair%%=*} include=${pair#*=}
    mkdir -p "$dir/$(dirname "$file")"
    touch "$dir/$file"
    if [ -n "$include" ]; then echo "#include $include" >>"$dir/$file"; fi
  done
  echo "$dir"
}

expect "declarations only pass" pass "" \
  "$(tree fwd quest/Q.h='"platform/core/F.h"' platform/core/F.h='<nlohmann/json_fwd.hpp>')"
expect "the library through a platform header fails with the chain" fail \
  "quest/Q.h -> platform/ui/B.h -> platform/core/J.h -> <nlohmann/json.hpp>" \
  "$(tree chain quest/Q.h='"platform/ui/B.h"' platform/ui/B.h='"platform/core/J.h"' platform/core/J.h='<nlohmann/json.hpp>')"
expect "a game header including the library itself fails" fail "contracts/C.h -> <nlohmann/json.hpp>" \
  "$(tree direct contracts/C.h='<nlohmann/json.hpp>')"
expect "any other header of the library fails" fail "ads/A.h -> <nlohmann/adl_serializer.hpp>" \
  "$(tree other ads/A.h='<nlohmann/adl_serializer.hpp>')"
expect "a source that reads JSON may include it" pass "" \
  "$(tree source player/P.cpp='"platform/core/J.h"' player/P.h= platform/core/J.h='<nlohmann/json.hpp>')"
expect "platform headers no game header reaches are not checked" pass "" \
  "$(tree unreached frontend/F.h='"platform/core/F.h"' platform/core/F.h= platform/runtime/R.h='<nlohmann/json.hpp>')"
expect "include cycles end" pass "" \
  "$(tree cycle quest/A.h='"quest/B.h"' quest/B.h='"quest/A.h"')"
expect "a tree without game headers fails" fail "no headers found" "$(tree empty)"

[ $failures -eq 0 ]
