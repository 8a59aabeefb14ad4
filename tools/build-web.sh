#!/bin/sh
# Builds the calculator's web page with Emscripten: the output folder holds
# index.html, the script and WebAssembly module, the stylesheet, the icons, the
# web app manifest and the service worker, all with relative URLs, so that
# the folder works from any static host and path.
# Usage: tools/build-web.sh [BUILD_DIR OUTPUT_DIR [CMAKE_ARGUMENTS...]]   (default: build/web-build build/web)
# Serve it locally with: python3 -m http.server -d build/web
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/web-build}
out=${2:-$root/build/web}
if [ $# -ge 2 ]; then shift 2; else set --; fi
"$root/tools/install-deps.sh" web
cmake --no-warn-unused-cli -S "$root" -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake \
    -DCMAKE_BUILD_TYPE=MinSizeRel -DBUILD_TESTING=OFF "$@"
cmake --build "$build" --target web_page
rm -rf "$out"
cmake --install "$build" --prefix "$out"
echo "$out/index.html"
