#!/usr/bin/env bash
# Installs what is missing, builds everything (tests, benchmarks, tools), and runs every test;
# then the suite again under the sanitizers, the fuzz targets' replay of their corpora included.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
jobs="$(bash "$root/scripts/jobs.sh")"

echo "== The suite as built"
bash "$root/scripts/build.sh"
(cd "$build" && ctest --output-on-failure --parallel "$jobs" --timeout 600)
# Fifty level cycles of the soak (the full soak is 1,000, run by hand); a memory fault or a cycle
# that does not come round fails the command.
"$build/bench/game/flow/soak_bench" --cycles=50

# The same suite again under AddressSanitizer and UndefinedBehaviorSanitizer (<build>-asan),
# and the soak's fifty cycles with it. Of the benchmarks that tree builds only the soak. Its
# suite includes the fuzz replay: every fuzz corpus file and hostile input run once through the
# fuzz targets (label "fuzz"). Fuzzing itself builds with clang: see the README.
echo "== The suite under AddressSanitizer and UndefinedBehaviorSanitizer"
BUILD_DIR="$build-asan" CONFIGURE_ARGS="-DGAME_SANITIZE=ON" bash "$root/scripts/build.sh"
(cd "$build-asan" && ctest --output-on-failure --parallel "$jobs" --timeout 900)
"$build-asan/bench/game/flow/soak_bench" --cycles=50
