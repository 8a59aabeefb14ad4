#!/bin/sh
# Builds the calculator's web page with Emscripten: build/web/ holds
# index.html, the script and WebAssembly module, the stylesheet, the icons, the
# web app manifest and the service worker, all with relative URLs, so that
# the folder works from any static host and path.
# Serve it locally with: python3 -m http.server -d build/web
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/install-deps.sh" web
cmake --no-warn-unused-cli -S "$root" -B "$root/build/web-build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake \
    -DCMAKE_BUILD_TYPE=MinSizeRel -DBUILD_TESTING=OFF
cmake --build "$root/build/web-build" --target web_page -j "$(nproc)"
rm -rf "$root/build/web"
cmake --install "$root/build/web-build" --prefix "$root/build/web"
echo "$root/build/web/index.html"
