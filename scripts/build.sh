#!/usr/bin/env bash
# Configures and builds into ./build (or $BUILD_DIR). Warnings are errors. $CONFIGURE_ARGS adds
# configure options (taken at the first configure of a folder), $BUILD_TARGET builds one target.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
bash "$root/scripts/deps.sh"
if [ ! -f "$build/CMakeCache.txt" ]; then
  # shellcheck disable=SC2086 # several options, split on purpose
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGAME_WERROR=ON ${CONFIGURE_ARGS:-}
fi
cmake --build "$build" --parallel "$(nproc)" ${BUILD_TARGET:+--target "$BUILD_TARGET"}
