#!/usr/bin/env bash
# Builds everything, tests and benchmarks included, with Clang in the RelWithDebInfo
# configuration into build-clang/: Clang warns about code that GCC lets through, and
# warnings stop the build.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
CC=clang CXX=clang++ cmake -S . -B build-clang -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DOV_BUILD_TESTS=ON -DOV_BUILD_BENCH=ON >/dev/null
cmake --build build-clang --parallel "$(nproc)"
