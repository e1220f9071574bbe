#!/usr/bin/env bash
# Builds the reply-handler fuzz target with libFuzzer, AddressSanitizer and UBSan against
# the link's core sources, and runs it for the given number of seconds (default 30).
# Exits non-zero when the fuzzer finds a crash, a sanitizer report or a broken invariant.
set -euo pipefail
seconds="${1:-30}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(dirname "$here")"
out="${QV_FUZZ_DIR:-$root/build-fuzz}"
cxx="${CXX_FUZZ:-clang++}"
mkdir -p "$out/corpus" "$out/artifacts"

"$cxx" -std=c++20 -g -O1 -fno-omit-frame-pointer \
    -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all -D_GLIBCXX_ASSERTIONS \
    -I"$root/src" \
    "$here/fuzz_reply.cpp" "$root/src/core/linkengine.cpp" "$root/src/core/messagetypes.cpp" \
    -o "$out/fuzz_reply"

# A few seeds: each message type in flight with a sound reply frame of its own length.
if [ -z "$(ls -A "$out/corpus")" ]; then
    for row in $(seq 0 75); do
        # which, mode, then a CRC-fixed frame op with 32 bytes of body and a tick op
        printf "\\x$(printf %02x "$row")\\x00\\xc4\\x$(printf %02x $((row * 2 % 250)))%s\\xe3" \
            "0123456789abcdef0123456789abcde" > "$out/corpus/seed_$row"
    done
fi

export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# The fuzzer's progress lines go to a log; a failure prints its end.
log="$out/fuzz.log"
if ! "$out/fuzz_reply" "$out/corpus" -max_total_time="$seconds" -max_len=2048 \
    -artifact_prefix="$out/artifacts/" -print_final_stats=1 > "$log" 2>&1; then
    tail -n 80 "$log"
    echo "fuzz_reply: FAILED (log: $log, inputs: $out/artifacts/)"
    exit 1
fi
grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)' "$log" || true
echo "fuzz_reply: clean after ${seconds} s"
