#!/usr/bin/env bash
# Installs what is missing, builds Corvanta and starts it in its program folder with the demo data.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup-debian.sh" run
bash "$root/scripts/build.sh" "$root/build/release" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVANTA_TESTS=OFF
cd "$root/build/release/program"
exec ./corvanta "$@"
