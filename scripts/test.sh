#!/usr/bin/env bash
# Installs what is missing, builds everything (tests, benchmarks, tools), and runs every test.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/build.sh"
cd "${BUILD_DIR:-$root/build}"
ctest --output-on-failure --parallel "$(bash "$root/scripts/jobs.sh")" --timeout 600
# Fifty level cycles of the soak (the full soak is 1,000, run by hand); a memory fault or a cycle
# that does not come round fails the command.
"${BUILD_DIR:-$root/build}/bench/game/flow/soak_bench" --cycles=50
