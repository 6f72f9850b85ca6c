#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need; does nothing when they are all present.
set -euo pipefail

PACKAGES=(
  g++ cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libbullet-dev libsdl2-dev libepoxy-dev libimgui-dev libopenal-dev
  libsqlite3-dev nlohmann-json3-dev libglm-dev libassimp-dev libstb-dev
  fonts-dejavu-core xvfb xauth libgl1-mesa-dri
  # The fuzz targets: clang, with its libFuzzer and sanitizer runtimes.
  clang libclang-rt-14-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
