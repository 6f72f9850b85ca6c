#!/usr/bin/env bash
# Installs what is missing, builds the game alone (not the tests), and starts it. Arguments go
# to the game.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/build.sh" game
exec "${BUILD_DIR:-$root/build}/app/game" "$@"
