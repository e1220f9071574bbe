#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: once in the normal build
# and once more built with AddressSanitizer and UBSan, so memory faults and undefined
# behaviour fail the run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQV_BUILD_TESTS=ON -DQV_BUILD_BENCH=ON
cmake --build build-test
# The sanitizer build needs only what the tests run: no benchmarks.
# Instrumented code runs many times slower: a test executable may take four times as long
# (the report's bit walk builds the whole report some 150,000 times).
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQV_BUILD_TESTS=ON -DQV_BUILD_BENCH=OFF -DQV_TEST_TIMEOUT=1200 \
  "-DCMAKE_CXX_FLAGS=-O1 -g -fno-omit-frame-pointer -fsanitize=address,undefined -fno-sanitize-recover=undefined" \
  "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined"
cmake --build build-asan
# A short run of the reply fuzzer first, so the test summaries are the last thing printed.
if [ -f fuzz/run.sh ]; then
  bash fuzz/run.sh "${QV_FUZZ_SECONDS:-30}"
fi
export QT_QPA_PLATFORM=offscreen
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
status=0
ctest --test-dir build-test --output-on-failure -j "$(nproc)" 2>&1 | tee "$log" || status=1
echo
echo "== The same suite under AddressSanitizer and UBSan =="
# Qt keeps some allocations until exit on purpose: leaks are not what this run looks for.
# Instrumented code runs a few times slower: half as many tests at once keeps the link tests'
# replies inside the link's time-outs.
ASAN_OPTIONS="detect_leaks=0:abort_on_error=1" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
  QTEST_FUNCTION_TIMEOUT=1200000 \
  ctest --test-dir build-asan --output-on-failure -j "$(( ($(nproc) + 1) / 2 ))" || status=1
echo
echo "== Summary of the normal build's suite =="
sed -n '/tests passed/,$p' "$log"
exit "$status"
