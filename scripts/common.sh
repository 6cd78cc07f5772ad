# Shared by scripts/play, scripts/test and .ci/run: install what is missing, configure, build.
set -euo pipefail

TALON_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# talon_install_packages LIST...: installs the missing Debian packages of the lists named
# (scripts/packages-LIST.txt): `play` is what building and playing need, `test` what the tests,
# the checks and the package build add.
talon_install_packages() {
  local missing=() list pkg
  for list in "$@"; do
    while read -r pkg; do
      [ -z "$pkg" ] && continue
      dpkg -s "$pkg" >/dev/null 2>&1 || missing+=("$pkg")
    done <"$TALON_ROOT/scripts/packages-$list.txt"
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Talon needs these Debian packages; install them and run this again:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
  DEBIAN_FRONTEND=noninteractive apt-get update -q
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"
}

# talon_build BUILD_DIR [targets...]: configures (TALON_BUILD_TYPE, and TALON_CMAKE_ARGS as
# extra cmake options) and builds the targets given, or everything.
talon_build() {
  local dir=$1; shift
  local extra=()
  read -r -a extra <<<"${TALON_CMAKE_ARGS:-}"
  # Paths relative to the checkout, so several checkouts of the tree share one compiler cache.
  export CCACHE_BASEDIR="$TALON_ROOT" CCACHE_NOHASHDIR=1
  cmake -S "$TALON_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="${TALON_BUILD_TYPE:-RelWithDebInfo}" \
    -DCMAKE_CXX_COMPILER_LAUNCHER=ccache "${extra[@]}"
  local targets=()
  for t in "$@"; do targets+=(--target "$t"); done
  cmake --build "$dir" --parallel "${TALON_JOBS:-$(nproc)}" "${targets[@]}"
}
