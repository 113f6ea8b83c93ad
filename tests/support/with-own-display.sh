#!/usr/bin/env bash
# Runs a command on a virtual X display of its own: the X server picks a free display
# number itself, so runs side by side never meet. OV_SCREEN sets the screen's size and
# depth (1280x1024x24 unless given).
set -euo pipefail
work=$(mktemp -d)
server=
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; rm -rf "$work"' EXIT
mkfifo "$work/display"
Xvfb -displayfd 3 -nolisten tcp -screen 0 "${OV_SCREEN:-1280x1024x24}" 3>"$work/display" 2>"$work/server.log" &
server=$!
if ! read -r -t 20 number <"$work/display"; then
  echo "the virtual X server did not start:" >&2
  cat "$work/server.log" >&2
  exit 1
fi
DISPLAY=":$number" "$@"
