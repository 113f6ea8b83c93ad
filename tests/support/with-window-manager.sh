#!/bin/sh
# Runs a command with the openbox window manager on the display the caller gives, once
# it has taken the screen. Run it inside tests/support/with-own-display.sh.
set -eu
openbox --sm-disable >/dev/null 2>&1 &
manager=$!
trap 'kill "$manager" 2>/dev/null || true' EXIT
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
"$@"
