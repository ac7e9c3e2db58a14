#!/usr/bin/env bash
# Installs what is missing, builds Corvanta with sanitizers and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup-debian.sh" test
bash "$root/scripts/build.sh" "$root/build/test" -DCMAKE_BUILD_TYPE=Debug -DCORVANTA_SANITIZE=ON
cd "$root/build/test"
ctest --output-on-failure --parallel "$(nproc)" --timeout 600
