#!/usr/bin/env bash
# Configures and builds Corvanta into a build folder.
# Usage: scripts/build.sh BUILD_DIR [extra cmake options...]
# CORVANTA_JOBS sets the number of parallel compile jobs (default: all cores).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:?build folder}; shift
cmake -S "$root" -B "$dir" -G Ninja "$@" >/dev/null
cmake --build "$dir" --parallel "${CORVANTA_JOBS:-$(nproc)}"
