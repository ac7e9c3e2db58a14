#!/usr/bin/env bash
# Installs the Debian packages Corvanta needs, when any is missing.
# Usage: setup-debian.sh [run|test|fuzz]   (run: build and run the program; test: also the tests'
# tools and the programs our files are checked against; fuzz: clang and its libFuzzer for
# scripts/fuzz.sh). Run as root on Debian 12; safe to rerun.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev libqt6opengl6-dev libqt6sql6-sqlite
  libgsf-1-dev libsqlite3-dev
  fonts-noto-cjk fontconfig qt6-translations-l10n
)
if [ "${1:-test}" = test ]; then
  packages+=(
    googletest libgtest-dev libgmock-dev
    xvfb xauth poppler-utils
    libreoffice-writer-nogui libreoffice-calc-nogui
    python3 python3-xlrd python3-xlwt gnumeric
  )
fi

if [ "${1:-test}" = fuzz ]; then
  packages+=(clang libclang-rt-dev)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
