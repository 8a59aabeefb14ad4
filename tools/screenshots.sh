#!/bin/sh
# Takes the README's screenshots of the real windows under Xvfb.
# Usage: tools/screenshots.sh [OUTPUT_DIR]   (default: docs/images)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/docs/images}
"$root/tools/install-deps.sh" test
cmake -S "$root" -B "$root/build/shots" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUIBO_SCREENSHOTS=ON >/dev/null
cmake --build "$root/build/shots" --target quibo_screenshots
display=:$(( $$ % 200 + 300 ))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true' EXIT
"$root/tools/wait-for-display.sh" "$display"
DISPLAY=$display QT_QPA_PLATFORM=xcb "$root/build/shots/tools/screenshots/quibo_screenshots" "$out"
ls "$out"
