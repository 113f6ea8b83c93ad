#!/usr/bin/env bash
# Builds everything and runs every test, then a bounded libFuzzer run of each
# fuzz target (FUZZ_SECONDS per target, 0 to leave it out).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
(cd build && ctest --output-on-failure --parallel "$(nproc)" --timeout 600)
bash scripts/fuzz.sh "${FUZZ_SECONDS:-20}"
