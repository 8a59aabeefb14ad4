#!/bin/sh
# Cross-builds the Windows program with MinGW-w64: build/windows/quibo.exe,
# a stripped release that needs no DLLs beyond the system's.
# Run it on Linux with: wine build/windows/quibo.exe
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/install-deps.sh" windows
cmake -S "$root" -B "$root/build/windows" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
cmake --build "$root/build/windows" --target quibo -j "$(nproc)"
echo "$root/build/windows/quibo.exe"
