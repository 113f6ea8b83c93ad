#!/bin/sh
# Runs Sheltrix on the display the caller gives, on a session bus of its own with the
# accessibility bus that bus starts, and presses "Start" from outside the program.
# Run it inside tests/support/with-own-display.sh.
set -eu
program=$1
here=$(dirname "$0")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 0700 "$XDG_RUNTIME_DIR"
exec dbus-run-session -- sh -c '
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb "$1" &
  desktop=$!
  status=0
  /usr/bin/python3 "$2/press-start.py" || status=$?
  kill "$desktop" 2>/dev/null || true
  wait "$desktop" 2>/dev/null || true
  exit "$status"
' sh "$program" "$here"
