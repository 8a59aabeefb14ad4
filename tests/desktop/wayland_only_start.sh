#!/bin/sh
# On a Wayland session without X11 and with no platform chosen, the program
# opens its window there: WAYLAND_DISPLAY alone counts as a display.
# Usage: wayland_only_start.sh PROGRAM   (run by session.sh weston)
set -u
program=$1
unset QT_QPA_PLATFORM DISPLAY
log=$(mktemp)
# The client's protocol log shows the window's title as it is set.
WAYLAND_DEBUG=client "$program" 2>"$log" &
pid=$!
found=no
for _ in $(seq 100); do
    grep -q 'xdg_toplevel@[0-9]*\.set_title("QUIBO電卓")' "$log" && { found=yes; break; }
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
if [ "$found" != yes ]; then
    echo "with only WAYLAND_DISPLAY set the calculator did not open its window on Wayland:" >&2
    grep -v '^\[' "$log" | head -5 >&2
    rm -f "$log"
    exit 1
fi
rm -f "$log"
echo "the calculator opened on Wayland"
