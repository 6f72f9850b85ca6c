#!/usr/bin/env bash
# Prints how many compilers may run at once: one per core, but no more than the memory that is
# free now allows (one compile of this project takes about 0.7 GB; 1 GB each leaves room).
# JOBS=N overrides it.
set -euo pipefail
if [ -n "${JOBS:-}" ]; then
  echo "$JOBS"
  exit 0
fi
cores=$(nproc)
avail_kb=$(awk '/^MemAvailable:/ { print $2 }' /proc/meminfo 2>/dev/null || true)
jobs=$cores
if [ -n "$avail_kb" ]; then
  by_memory=$((avail_kb / (1024 * 1024)))
  [ "$by_memory" -lt "$jobs" ] && jobs=$by_memory
fi
[ "$jobs" -lt 1 ] && jobs=1
echo "$jobs"
