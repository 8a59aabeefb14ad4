#!/bin/sh
# Inside a session with both an X server and a Wayland compositor: the
# program opens its window on X11 unless the user chose a platform.
# Usage: platform_choice.sh PROGRAM   (run by session.sh weston+x11)
set -u
program=$1
unset QT_QPA_PLATFORM
export XDG_SESSION_TYPE=wayland

on_x11() { xdotool search --name '^QUIBO電卓$' >/dev/null 2>&1; }

"$program" &
pid=$!
found=no
for _ in $(seq 100); do
    on_x11 && { found=yes; break; }
    sleep 0.1
done
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
if [ "$found" != yes ]; then
    echo "with X11 and Wayland both at hand the calculator did not open on X11" >&2
    exit 1
fi

# Its window is up once the program has given its Wayland window the title;
# libwayland's protocol log tells.
log=$(mktemp)
WAYLAND_DEBUG=client QT_QPA_PLATFORM=wayland "$program" 2>"$log" &
pid=$!
for _ in $(seq 100); do
    grep -q 'set_title("QUIBO電卓")' "$log" && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
running=no
grep -q 'set_title("QUIBO電卓")' "$log" && kill -0 "$pid" 2>/dev/null && running=yes
rm -f "$log"
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
if [ "$running" != yes ] || on_x11; then
    echo "with QT_QPA_PLATFORM=wayland the calculator did not stay on Wayland" >&2
    exit 1
fi
echo "X11 chosen; the user's choice of Wayland kept"
