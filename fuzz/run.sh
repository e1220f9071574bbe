#!/usr/bin/env bash
# Builds the fuzz targets with libFuzzer, AddressSanitizer and UBSan: the reply handler against
# the link's core sources, run for the given number of seconds (default 30), then the settings
# file, symbol file and sequence file readers (below).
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
# Runs one target: name, corpus folder, seconds, log file, largest input. The fuzzer's
# progress lines go to the log; a failure prints its end.
run_fuzzer() {
    local name="$1" corpus="$2" secs="$3" log="$4" max_len="$5"
    if ! "$out/$name" "$corpus" -max_total_time="$secs" -max_len="$max_len" \
        -artifact_prefix="$out/artifacts/${name#fuzz_}_" -print_final_stats=1 > "$log" 2>&1; then
        tail -n 80 "$log"
        echo "$name: FAILED (log: $log, inputs: $out/artifacts/)"
        exit 1
    fi
    grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)' "$log" || true
    echo "$name: clean after ${secs} s"
}
run_fuzzer fuzz_reply "$out/corpus" "$seconds" "$out/fuzz.log" 2048

# The settings file, symbol file and sequence file readers, built against Qt Core (the library
# itself is not instrumented), each run for QV_FUZZ_FILE_SECONDS (default 15).
file_seconds="${QV_FUZZ_FILE_SECONDS:-15}"
read -r -a qt_core <<< "$(pkg-config --cflags --libs Qt6Core)"
for target in settingsfile symbolfile seqfile; do
    mkdir -p "$out/corpus_$target"
    "$cxx" -std=c++20 -g -O1 -fno-omit-frame-pointer -fPIC \
        -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all -D_GLIBCXX_ASSERTIONS \
        -I"$root/src" "${qt_core[@]}" \
        "$here/fuzz_$target.cpp" "$root/src/core/textfile.cpp" "$root/src/core/symbolfile.cpp" \
        "$root/src/core/settingsfile.cpp" "$root/src/core/seqfile.cpp" -o "$out/fuzz_$target"
    if [ -z "$(ls -A "$out/corpus_$target")" ]; then
        # Seeds: a few sound and unsound starts and ends of each kind of file.
        printf '\x01000019\r\n00001\r\n300\r\n-1\r\n' > "$out/corpus_$target/start"
        printf '\x0312\r\n7\r\n[RTC]clock\r\n[TELECH 8]x\r\n' > "$out/corpus_$target/end"
        printf '\x00\xef\xbb\xbf00019\n00001\n' > "$out/corpus_$target/raw"
        printf '[Field input 1]Pump\r\n x[RTC]a\n[RTC]b\r[RTD 10]c\r\n\xef\xbb\xbf[RTD 1]' > "$out/corpus_$target/keys"
    fi
    run_fuzzer "fuzz_$target" "$out/corpus_$target" "$file_seconds" "$out/fuzz_$target.log" 4096
done
