#!/bin/sh
# Installs what is missing, builds a release build and starts the calculator.
# Without a display it runs on a virtual one (Xvfb) and saves a screenshot.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/install-deps.sh" run
cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$root/build/release"
program="$root/build/release/app/quibo"

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec "$program"
fi

echo "No display found: starting the calculator on a virtual display (Xvfb)."
. "$root/tools/xvfb.sh"
program_pid=""
runtime_dir=""
stop() {
    if [ -n "$program_pid" ]; then
        kill "$program_pid" 2>/dev/null || true
        wait "$program_pid" 2>/dev/null || true
    fi
    xvfb_stop
    if [ -n "$runtime_dir" ]; then rm -rf "$runtime_dir"; fi
}
trap stop EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    runtime_dir=$(mktemp -d)
    export XDG_RUNTIME_DIR="$runtime_dir"
fi
xvfb_start
"$program" &
program_pid=$!
# The screenshot once the window is drawn: until then the corner shows the
# bare screen, one colour.
shot="$root/build/release/screenshot.png"
shown=no
for _ in $(seq 100); do
    kill -0 "$program_pid" 2>/dev/null || break
    import -window root -crop 320x240+0+0 +repage "$shot"
    [ "$(identify -format %k "$shot")" -gt 1 ] && { shown=yes; break; }
    sleep 0.1
done
if [ "$shown" = yes ]; then
    echo "Screenshot of the window: $shot"
    echo "The calculator runs on $DISPLAY; press Ctrl+C to end it."
fi
status=0
wait "$program_pid" || status=$?
program_pid=""
[ $status -eq 0 ] || echo "The calculator ended with status $status." >&2
exit $status
