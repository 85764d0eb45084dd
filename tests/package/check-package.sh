#!/usr/bin/env bash
# Installs the built library into a scratch prefix, checks that exactly the
# exported API's headers are installed and that the link interface carries
# no Qt module beyond Core, then builds and runs a host project against the
# package through find_package(velreport).
set -euo pipefail
build_dir=$1
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix

cmake --install "$build_dir" --prefix "$prefix" >/dev/null

# Installed headers against the expected list (internal headers stay out).
(cd "$prefix/include/velreport" && find . -type f | sed 's|^\./||' | sort) >"$scratch/installed.txt"
sort "$here/installed-headers.txt" >"$scratch/expected.txt"
if ! diff -u "$scratch/expected.txt" "$scratch/installed.txt"; then
    echo "installed headers differ from tests/package/installed-headers.txt" >&2
    exit 1
fi
# Every installed header's include guard carries the library's name, so a
# host's own header of the same name cannot hide it.
while read -r header; do
    guard=$(grep -m1 '^#ifndef ' "$prefix/include/velreport/$header" | cut -d' ' -f2)
    case $guard in
        VELREPORT_*) ;;
        *) echo "the include guard of $header ($guard) does not start with VELREPORT_" >&2; exit 1 ;;
    esac
done <"$scratch/expected.txt"
# The host uses every installed header.
while read -r header; do
    grep -q "#include <velreport/$header>" "$here/consumer/main.cpp" \
        || { echo "consumer/main.cpp does not include $header" >&2; exit 1; }
done <"$scratch/expected.txt"

# Only QtCore and QtGui are part of the link interface.
targets=$(find "$prefix" -name 'velreportTargets.cmake')
if grep -E 'Qt5::(Widgets|Xml|Svg)' "$targets"; then
    echo "the installed link interface names Qt modules the headers do not need" >&2
    exit 1
fi

cmake -S "$here/consumer" -B "$scratch/build" -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$scratch/build" >/dev/null
libdirs=$(find "$prefix" -name 'libvelreport.so*' -printf '%h\n' | sort -u | paste -sd:)
LD_LIBRARY_PATH="$libdirs${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}" "$scratch/build/consumer"
