#!/usr/bin/env bash
# Installs every Debian package that building, testing, benchmarking and
# fuzzing velreport needs. Safe to run again: apt skips what is installed.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    python3
    qtbase5-dev qtbase5-private-dev libqt5svg5-dev
    libpoppler-qt5-dev poppler-utils
    fonts-dejavu-core fonts-wqy-microhei
    libbenchmark-dev heaptrack
    clang libclang-rt-14-dev
    libzip-dev
    libreoffice-writer-nogui python3-docx unzip libxml2-utils
    xvfb
)

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done

if [ ${#missing[@]} -gt 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update
    apt-get install -y --no-install-recommends "${missing[@]}"
fi
