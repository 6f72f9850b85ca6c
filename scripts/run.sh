#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game. Arguments go to the game.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/build.sh"
exec "${BUILD_DIR:-$root/build}/app/game" "$@"
