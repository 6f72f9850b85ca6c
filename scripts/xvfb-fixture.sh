#!/usr/bin/env bash
# Starts or stops the X server (Xvfb, Mesa's software OpenGL) that the screenshot tests share
# under ctest. The server picks a free display itself (-displayfd) and the number is left in
# DIR/xvfb.display for the tests to read.
#   xvfb-fixture.sh start DIR    xvfb-fixture.sh stop DIR
set -u
cmd=$1
dir=$2
mkdir -p "$dir"
case "$cmd" in
  start)
    [ -f "$dir/xvfb.pid" ] && kill "$(cat "$dir/xvfb.pid")" 2>/dev/null
    rm -f "$dir/xvfb.display" "$dir/xvfb.pid"
    # Every stream goes to a file or /dev/null, so ctest does not wait on the server.
    Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$dir/xvfb.display" </dev/null >/dev/null 2>&1 &
    echo $! >"$dir/xvfb.pid"
    for _ in $(seq 250); do
      [ -s "$dir/xvfb.display" ] && exit 0
      kill -0 "$(cat "$dir/xvfb.pid")" 2>/dev/null || break
      sleep 0.02
    done
    echo "xvfb-fixture: Xvfb did not start" >&2
    exit 1
    ;;
  stop)
    [ -f "$dir/xvfb.pid" ] && kill "$(cat "$dir/xvfb.pid")" 2>/dev/null
    rm -f "$dir/xvfb.display" "$dir/xvfb.pid"
    exit 0
    ;;
esac
echo "usage: xvfb-fixture.sh start|stop DIR" >&2
exit 2
