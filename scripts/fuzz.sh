#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer into build-fuzz/ and runs each
# for the given number of seconds (default 20) on its seed folder.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
[ "$seconds" -gt 0 ] || exit 0
bash scripts/deps.sh
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DOV_FUZZ=ON -DOV_BUILD_TESTS=OFF -DOV_BUILD_BENCH=OFF >/dev/null
cmake --build build-fuzz --target fuzz_all --parallel "$(nproc)"
for target in $(find build-fuzz/fuzz -type f -name 'fuzz_*' -perm -u+x | sort); do
  name=$(basename "$target")
  corpus=$(mktemp -d)
  seeds=$(find fuzz -type d -path "*/corpus/$name" | head -n 1)
  echo "fuzzing $name for ${seconds}s"
  "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=1024 \
    -print_final_stats=1 "$corpus" ${seeds:+"$seeds"} 2>&1 | tail -n 12
  rm -rf "$corpus"
done
