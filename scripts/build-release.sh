#!/usr/bin/env bash
# Builds everything, tests and benchmarks included, in the Release configuration (-O3) into
# build-release/, without a compiler cache: some warnings appear only with the optimiser's
# full inlining, and a cached object would hide them.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER_LAUNCHER= \
  -DOV_BUILD_TESTS=ON -DOV_BUILD_BENCH=ON >/dev/null
cmake --build build-release --parallel "$(nproc)"
