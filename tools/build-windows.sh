#!/bin/sh
# Cross-builds the Windows program with MinGW-w64: build/windows/quibo.exe,
# a stripped release that needs no DLLs beyond the system's.
# Run it on Linux with: wine build/windows/quibo.exe
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/install-deps.sh" windows
# Whichever of the two test switches the project reads, the exe needs no tests.
cmake --no-warn-unused-cli -S "$root" -B "$root/build/windows" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DQUIBO_BUILD_TESTS=OFF -DBUILD_TESTING=OFF
cmake --build "$root/build/windows" --target quibo -j "$(nproc)"
echo "$root/build/windows/quibo.exe"
