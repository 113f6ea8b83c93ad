#!/bin/sh
# Runs a command with the small X11 tray host trayer on the display the caller gives,
# once the host has taken the tray. Run it inside tests/support/with-own-display.sh.
set -eu
trayer --edge top --align right --widthtype pixel --width 120 --height 32 --transparent false \
  >/dev/null 2>&1 &
host=$!
trap 'kill "$host" 2>/dev/null || true' EXIT
for _ in $(seq 100); do
  xdotool search --classname trayer >/dev/null 2>&1 && break
  sleep 0.1
done
"$@"
