#!/bin/sh
# Cross-builds the Windows program with MinGW-w64: BUILD_DIR/quibo.exe, a
# stripped release that needs no DLLs beyond the system's.
# Usage: tools/build-windows.sh [BUILD_DIR [CMAKE_ARGUMENTS...]]   (default: build/windows)
# Run it on Linux with: wine build/windows/quibo.exe
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/windows}
[ $# -gt 0 ] && shift
"$root/tools/install-deps.sh" windows
cmake -S "$root" -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF "$@"
cmake --build "$build" --target quibo
echo "$build/quibo.exe"
