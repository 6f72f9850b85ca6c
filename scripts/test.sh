#!/usr/bin/env bash
# Installs what is missing, builds everything (tests and benchmarks), and runs every test. Then
# the same suite again under AddressSanitizer and UndefinedBehaviorSanitizer (<build>-asan), and
# every fuzz corpus file and hostile input replayed once through the fuzz targets (<build>-fuzz).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
bash "$root/scripts/build.sh"
(cd "$build" && ctest --output-on-failure --parallel "$(nproc)" --timeout 600)

echo "== The suite under AddressSanitizer and UndefinedBehaviorSanitizer"
BUILD_DIR="$build-asan" CONFIGURE_ARGS="-DGAME_SANITIZE=ON -DGAME_BUILD_BENCH=OFF" bash "$root/scripts/build.sh"
(cd "$build-asan" && ctest --output-on-failure --parallel "$(nproc)" --timeout 900)

echo "== Fuzz corpora and hostile inputs replayed through the fuzz targets"
BUILD_DIR="$build-fuzz" BUILD_TARGET=fuzzers \
  CONFIGURE_ARGS="-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DGAME_FUZZ=ON -DGAME_BUILD_BENCH=OFF" \
  bash "$root/scripts/build.sh"
(cd "$build-fuzz" && ctest --output-on-failure --label-regex fuzz --parallel "$(nproc)" --timeout 900)
