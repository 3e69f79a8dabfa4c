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
