#!/usr/bin/env bash
# Installs what is missing, builds everything (tests, benchmarks, tools), and runs every test;
# then the suite again under the sanitizers, then the fuzz replay.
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
# and the soak's fifty cycles with it. Of the benchmarks that tree builds only the soak.
echo "== The suite under AddressSanitizer and UndefinedBehaviorSanitizer"
BUILD_DIR="$build-asan" CONFIGURE_ARGS="-DGAME_SANITIZE=ON" bash "$root/scripts/build.sh"
(cd "$build-asan" && ctest --output-on-failure --parallel "$jobs" --timeout 900)
"$build-asan/bench/game/flow/soak_bench" --cycles=50

# Every fuzz corpus file and hostile input replayed once through the fuzz targets (<build>-fuzz).
echo "== Fuzz corpora and hostile inputs replayed through the fuzz targets"
BUILD_DIR="$build-fuzz" \
  CONFIGURE_ARGS="-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DGAME_FUZZ=ON -DGAME_BUILD_BENCH=OFF" \
  bash "$root/scripts/build.sh" fuzzers
(cd "$build-fuzz" && ctest --output-on-failure --label-regex fuzz --parallel "$jobs" --timeout 900)
