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

# apt needs root: run as root, or through sudo (which may ask for your password). `env` carries
# DEBIAN_FRONTEND through sudo, which would otherwise drop it.
SUDO=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "error: missing packages: ${missing[*]}" >&2
    echo "Installing them needs root: run this again as root, or install sudo." >&2
    exit 1
  fi
  SUDO=(sudo)
fi
echo "Installing: ${missing[*]}"
"${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
