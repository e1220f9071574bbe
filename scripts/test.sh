#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQV_BUILD_TESTS=ON -DQV_BUILD_BENCH=ON
cmake --build build-test
# A short run of the reply fuzzer first, so the test summary is the last thing printed.
if [ -f fuzz/run.sh ]; then
  bash fuzz/run.sh "${QV_FUZZ_SECONDS:-30}"
fi
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build-test --output-on-failure -j "$(nproc)"
