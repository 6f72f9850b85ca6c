#!/usr/bin/env bash
# Installs what is missing, builds everything (tests, benchmarks, tools), and runs every test.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/build.sh"
cd "${BUILD_DIR:-$root/build}"
ctest --output-on-failure --parallel "$(bash "$root/scripts/jobs.sh")" --timeout 600
