#!/usr/bin/env bash
# Builds the programs in the Release configuration (-O3) into build-release/, without a
# compiler cache: some warnings appear only with the optimiser's full inlining, and a
# cached object would hide them. Tests and benchmarks stay out to keep the run short.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER_LAUNCHER= \
  -DOV_BUILD_TESTS=OFF -DOV_BUILD_BENCH=OFF >/dev/null
cmake --build build-release --parallel "$(nproc)"
