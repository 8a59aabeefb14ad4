#!/bin/sh
# Takes the README's screenshots of the real windows under Xvfb, and of the
# web page in headless Chromium.
# Usage: tools/screenshots.sh [OUTPUT_DIR]   (default: docs/images)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/docs/images}
"$root/tools/install-deps.sh" test
cmake -S "$root" -B "$root/build/shots" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUIBO_SCREENSHOTS=ON >/dev/null
cmake --build "$root/build/shots" --target quibo_screenshots
QT_QPA_PLATFORM=xcb "$root/tools/xvfb-run-free.sh" "$root/build/shots/tools/screenshots/quibo_screenshots" "$out"
sh "$root/tools/build-web.sh"
/usr/bin/python3 "$root/tools/screenshots/web_screenshots.py" "$root/build/web" "$out"
ls "$out"
