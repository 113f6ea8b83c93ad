#!/usr/bin/env bash
# Builds everything, tests and benchmarks included, with Clang under AddressSanitizer and
# UndefinedBehaviorSanitizer into build-sanitize/ and runs every test there: a memory fault,
# a leak of ours or undefined behaviour ends the program that has it, and its test fails.
# Clang also warns about code that GCC lets through, and warnings stop the build.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
CC=clang CXX=clang++ cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DOV_SANITIZE=ON -DOV_BUILD_TESTS=ON -DOV_BUILD_BENCH=ON >/dev/null
cmake --build build-sanitize --parallel "$(nproc)"
cd build-sanitize
ctest --output-on-failure --parallel "$(nproc)" --timeout 1200
