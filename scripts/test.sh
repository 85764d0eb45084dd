#!/usr/bin/env bash
# Builds and runs the whole test suite, fuzzes every parser for 30 seconds
# each (scripts/fuzz.sh; the record-buffer targets once more with an
# application per call), then runs the suite again under AddressSanitizer and
# UndefinedBehaviorSanitizer. Every build treats warnings as errors.
# VELREPORT_JOBS sets the number of parallel build and test jobs (default:
# every core).
set -euo pipefail
cd "$(dirname "$0")/.."
export QT_QPA_PLATFORM=offscreen
export VELREPORT_JOBS=${VELREPORT_JOBS:-$(nproc)}
jobs=$VELREPORT_JOBS
export VELREPORT_WERROR=ON

bash scripts/build.sh build -DVELREPORT_BUILD_BENCHMARKS=ON -DVELREPORT_WERROR=ON
ctest --test-dir build --output-on-failure -j "$jobs"

bash scripts/fuzz.sh 30
VELREPORT_FUZZ_APPLICATION=per-call bash scripts/fuzz.sh 30 createreport fill

bash scripts/build.sh build-asan -DVELREPORT_SANITIZE=ON -DVELREPORT_WERROR=ON -DVELREPORT_BUILD_BENCHMARKS=OFF -DVELREPORT_BUILD_EXAMPLES=OFF
ctest --test-dir build-asan --output-on-failure -j "$jobs"
