#!/usr/bin/env bash
# Configures and builds into ./build (or $BUILD_DIR). Warnings are errors.
#   build.sh              every target (the game, tools, tests, benchmarks)
#   build.sh game ...     only the named targets and what they need
# Compilers run in parallel as far as cores and free memory allow (scripts/jobs.sh; JOBS=N).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
bash "$root/scripts/deps.sh"
if [ ! -f "$build/CMakeCache.txt" ]; then
  # $CONFIGURE_ARGS: more configure options for a new folder (the test command's other passes).
  # shellcheck disable=SC2086 # several options, split on purpose
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGAME_WERROR=ON ${CONFIGURE_ARGS:-}
fi
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$build" --parallel "$(bash "$root/scripts/jobs.sh")" "${targets[@]}"
