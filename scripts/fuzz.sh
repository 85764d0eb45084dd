#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer into build-fuzz/, then for each target named
# (default: every target) runs its seed corpus once and fuzzes it for SECONDS
# (default 60):
#     bash scripts/fuzz.sh [SECONDS] [TARGET...]
# TARGET is a name such as "markup" or "fuzz_markup". New inputs go to
# build-fuzz/corpus/<target>/, findings to build-fuzz/artifacts/<target>/.
# VELREPORT_JOBS sets the number of parallel build jobs (default: every core);
# VELREPORT_FUZZ_WORKERS the number of fuzzing processes per target (default 1);
# VELREPORT_WERROR=ON builds with warnings as errors;
# VELREPORT_FUZZ_APPLICATION=per-call runs createreport and fill without an
# application of their own, so every call makes and ends one as in a C host.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
all=(templatereader markup imageinfo propertycodec createreport fill export)
targets=()
for name in "$@"; do
    targets+=("${name#fuzz_}")
done
[ ${#targets[@]} -gt 0 ] || targets=("${all[@]}")
for name in "${targets[@]}"; do
    [ -d "fuzz/corpus/$name" ] || { echo "fuzz.sh: no target \"$name\" (one of: ${all[*]})" >&2; exit 2; }
done

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ \
    -DVELREPORT_BUILD_FUZZERS=ON -DVELREPORT_SANITIZE=ON -DVELREPORT_WERROR="${VELREPORT_WERROR:-OFF}" \
    -DVELREPORT_BUILD_TESTS=OFF -DVELREPORT_BUILD_BENCHMARKS=OFF -DVELREPORT_BUILD_EXAMPLES=OFF
cmake --build build-fuzz -j "${VELREPORT_JOBS:-$(nproc)}" --target "${targets[@]/#/fuzz_}"

export QT_QPA_PLATFORM=offscreen
# Fast unwinding stays on: the targets start Qt before the first input and
# keep it to the end, and the leak suppressions built into them (those of
# tests/sanitizers/lsan.supp) name the modules whose one-time allocations
# remain.
export ASAN_OPTIONS=detect_leaks=1
# Per call, each application leaves the offscreen plugin's screens behind:
# only whole stacks reach the suppression naming where they are made.
[ "${VELREPORT_FUZZ_APPLICATION:-}" = per-call ] && ASAN_OPTIONS+=:fast_unwind_on_malloc=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
workers=${VELREPORT_FUZZ_WORKERS:-1}

for name in "${targets[@]}"; do
    target=build-fuzz/fuzz/fuzz_$name
    seeds=fuzz/corpus/$name
    corpus=build-fuzz/corpus/$name
    artifacts=build-fuzz/artifacts/$name
    mkdir -p "$corpus" "$artifacts"
    options=(-timeout=10 -rss_limit_mb=2048 -max_len=65536 -artifact_prefix="$artifacts/")
    [ -f "fuzz/$name.dict" ] && options+=(-dict="fuzz/$name.dict")

    echo "== fuzz_$name: $seconds s"
    "$target" -runs=0 "${options[@]}" "$seeds"
    # More than one worker: libFuzzer's fork mode, sharing one corpus.
    [ "$workers" -gt 1 ] && options+=(-fork="$workers")
    "$target" -max_total_time="$seconds" "${options[@]}" "$corpus" "$seeds"
done
