#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer into build-fuzz/, runs the template reader's
# target once over its seed corpus, then fuzzes it for $1 seconds (default 60).
# New inputs go to build-fuzz/corpus/, crashes to build-fuzz/artifacts/.
# VELREPORT_JOBS sets the number of parallel build jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ \
    -DVELREPORT_BUILD_FUZZERS=ON -DVELREPORT_SANITIZE=ON \
    -DVELREPORT_BUILD_TESTS=OFF -DVELREPORT_BUILD_BENCHMARKS=OFF -DVELREPORT_BUILD_EXAMPLES=OFF
cmake --build build-fuzz -j "${VELREPORT_JOBS:-$(nproc)}" --target fuzz_templatereader

export QT_QPA_PLATFORM=offscreen
# Qt's platform plugin and the font configuration leak once at start-up; full
# stacks let the suppressions (shared with the test suite) match.
export ASAN_OPTIONS=detect_leaks=1:fast_unwind_on_malloc=0
export LSAN_OPTIONS=suppressions=$PWD/tests/sanitizers/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

target=build-fuzz/fuzz/fuzz_templatereader
seeds=fuzz/corpus/templatereader
corpus=build-fuzz/corpus/templatereader
mkdir -p "$corpus" build-fuzz/artifacts

"$target" -runs=0 "$seeds"
"$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
    -artifact_prefix=build-fuzz/artifacts/ "$corpus" "$seeds"
