#!/usr/bin/env bash
# Builds everything, tests and benchmarks included, with Clang in the RelWithDebInfo
# configuration into build-clang/: Clang warns where GCC does not. Built, not run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
CC=clang CXX=clang++ cmake -S . -B build-clang -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER_LAUNCHER= >/dev/null
cmake --build build-clang --parallel "$(nproc)"
