#!/usr/bin/env bash
# Runs a command under an X server of its own (Xvfb with Mesa's software OpenGL). The server
# picks a free display itself (-displayfd), so parallel test runs never fight over one.
set -u
out=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$out" >/dev/null 2>&1 &
server=$!
for _ in $(seq 200); do
  [ -s "$out" ] && break
  kill -0 "$server" 2>/dev/null || break
  sleep 0.02
done
if [ ! -s "$out" ]; then
  echo "with-xvfb: Xvfb did not start" >&2
  kill "$server" 2>/dev/null
  rm -f "$out"
  exit 1
fi
export DISPLAY=":$(head -n1 "$out")"
export LIBGL_ALWAYS_SOFTWARE=1
"$@"
rc=$?
kill "$server" 2>/dev/null
wait "$server" 2>/dev/null
rm -f "$out"
exit $rc
