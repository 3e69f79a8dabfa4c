# Sourced by the scripts: the repository root as the working folder, the packages installed,
# and ccache's cache outside the clone so a fresh checkout still builds fast.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
scripts/setup.sh
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/kestrane-ccache}"
# Paths below the checkout count as relative, so a second checkout of the same sources hits
# the same cache entries.
export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=1
# The user's build: what scripts/run.sh configures and CI builds and starts the same way, so
# a file that does not compile there fails CI too. The system's g++ (not CI's sanitizer clang),
# an optimised build with debug information, the program and its modules without the tests.
run_build_options=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=gcc
  -DCMAKE_CXX_COMPILER=g++ -DKESTRANE_TESTS=OFF)

# build_program TREE: configures TREE with the user's options unless it is configured already
# (a tree keeps its configuration), then builds the program and every module it loads.
build_program() {
  local tree="$1"
  if [ ! -f "$tree/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$tree" "${run_build_options[@]}" >/dev/null
  fi
  cmake --build "$tree" --target kestrane >&2
}
