#!/usr/bin/env bash
# Configures and builds velreport into build/ (or $1). VELREPORT_JOBS sets the
# number of parallel build jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build}
shift || true
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
cmake --build "$build_dir" -j "${VELREPORT_JOBS:-$(nproc)}"
