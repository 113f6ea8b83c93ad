#!/usr/bin/env bash
# Builds Orvalis and starts it from its program folder; arguments go to the program
# (for example: scripts/run.sh /S /home/me/Downloads).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
exec build/Orvalis/Orvalis "$@"
