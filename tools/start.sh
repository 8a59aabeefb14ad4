#!/bin/sh
# Installs what is missing, builds a release build and starts the calculator.
# Without a display it runs on a virtual one (Xvfb) and saves a screenshot.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/install-deps.sh" run
cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUIBO_BUILD_TESTS=OFF >/dev/null
cmake --build "$root/build/release"
program="$root/build/release/app/quibo"

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec "$program"
fi

echo "No display found: starting the calculator on a virtual display (Xvfb)."
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
display=:$(( $$ % 200 + 100 ))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill "$program_pid" "$xvfb_pid" 2>/dev/null || true' EXIT INT TERM
"$root/tools/wait-for-display.sh" "$display"
DISPLAY=$display "$program" &
program_pid=$!
sleep 2
shot="$root/build/release/screenshot.png"
DISPLAY=$display import -window root -crop 320x240+0+0 +repage "$shot"
echo "Screenshot of the window: $shot"
echo "The calculator runs on $display; press Ctrl+C to end it."
wait "$program_pid"
