#!/usr/bin/env bash
# Builds and runs the whole test suite, fuzzes the template reader for a
# bounded time, then runs the suite again under AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

bash scripts/build.sh build -DVELREPORT_BUILD_BENCHMARKS=ON
ctest --test-dir build --output-on-failure -j "$jobs"

bash scripts/fuzz.sh 30

bash scripts/build.sh build-asan -DVELREPORT_SANITIZE=ON -DVELREPORT_BUILD_BENCHMARKS=OFF -DVELREPORT_BUILD_EXAMPLES=OFF
ctest --test-dir build-asan --output-on-failure -j "$jobs"
