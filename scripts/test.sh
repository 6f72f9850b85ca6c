#!/usr/bin/env bash
# Installs what is missing, builds everything (tests, benchmarks, tools), and runs every test.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/build.sh"
cd "${BUILD_DIR:-$root/build}"
ctest --output-on-failure --parallel "$(bash "$root/scripts/jobs.sh")" --timeout 600

# The same suite again under AddressSanitizer and UndefinedBehaviorSanitizer (<build>-asan), then
# every fuzz corpus file and hostile input replayed once through the fuzz targets (<build>-fuzz).
build="${BUILD_DIR:-$root/build}"
echo "== The suite under AddressSanitizer and UndefinedBehaviorSanitizer"
BUILD_DIR="$build-asan" CONFIGURE_ARGS="-DGAME_SANITIZE=ON -DGAME_BUILD_BENCH=OFF" bash "$root/scripts/build.sh"
(cd "$build-asan" && ctest --output-on-failure --parallel "$(bash "$root/scripts/jobs.sh")" --timeout 900)
echo "== Fuzz corpora and hostile inputs replayed through the fuzz targets"
BUILD_DIR="$build-fuzz" \
  CONFIGURE_ARGS="-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DGAME_FUZZ=ON -DGAME_BUILD_BENCH=OFF" \
  bash "$root/scripts/build.sh" fuzzers
(cd "$build-fuzz" && ctest --output-on-failure --label-regex fuzz --parallel "$(bash "$root/scripts/jobs.sh")" --timeout 900)
