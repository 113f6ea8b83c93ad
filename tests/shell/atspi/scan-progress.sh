#!/bin/sh
# Makes a sandbox tree to scan and has scan-progress.py start Orvalis on it from the
# command line, as a user's shortcut would. Run it inside
# tests/support/with-accessibility-bus.sh on a display of its own.
set -eu
program=$1
here=$(dirname "$0")
sandbox=$(mktemp -d)
trap 'rm -rf "$sandbox"' EXIT
files=2000
/usr/bin/python3 - "$sandbox/c/tree" "$files" <<'MAKE'
import os, sys
root, files = sys.argv[1], int(sys.argv[2])
for i in range(files):
    folder = os.path.join(root, str(i % 20))
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "clean%d.txt" % i), "w") as out:
        out.write("plain text %d\n" % i)
MAKE
echo "C: $sandbox/c fixed" >"$sandbox/drives.txt"
ORVALIS_DRIVE_TABLE="$sandbox/drives.txt" /usr/bin/python3 "$here/scan-progress.py" "$files" \
  "$program" /S "$sandbox/c/tree"
