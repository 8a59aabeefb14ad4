#!/bin/sh
# Runs a command inside a virtual desktop session of its own and ends the
# session afterwards: an X server (Xvfb) with a window manager, a headless
# Wayland compositor (weston), or both, or weston with its own X server
# (Xwayland) for X11 clients, or weston in a window of an X server, whose
# pointer xdotool drives (weston-pointer). weston's --debug lets
# weston-screenshooter take pictures of the screen.
# Usage: session.sh openbox|xfwm4|icewm|x11|weston|weston+x11|xwayland|weston-pointer
#                   COMMAND [ARG...]
set -eu
kind=$1
shift
dir=$(mktemp -d)
pids=""
. "$(dirname "$0")/../../tools/xvfb.sh"
cleanup() {
    for pid in $pids; do kill "$pid" 2>/dev/null || true; done
    for pid in $pids; do wait "$pid" 2>/dev/null || true; done
    xvfb_stop
    rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Waits up to 20 s for a command to succeed.
wait_for() {
    for _ in $(seq 200); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    echo "session: gave up waiting for: $*" >&2
    for log in "$dir"/*.log; do [ -s "$log" ] && cat "$log" >&2; done
    exit 1
}

# The project's own virtual display (tools/xvfb.sh), ended by cleanup.
start_x() {
    xvfb_start || { echo "session: no X server came up" >&2; exit 1; }
}

start_wm() {
    "$@" >"$dir/wm.log" 2>&1 &
    pids="$pids $!"
    # A window manager announces itself on the root window once it manages.
    wait_for sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'
}

start_weston() {
    XDG_RUNTIME_DIR=$dir/runtime
    export XDG_RUNTIME_DIR
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    backend=${backend:-headless-backend.so}
    env ${weston_display:--u DISPLAY} weston --backend="$backend" --use-pixman --no-config --debug \
        --socket=quibo --idle-time=0 --width=1024 --height=768 "$@" >"$dir/weston.log" 2>&1 &
    pids="$pids $!"
    wait_for test -S "$XDG_RUNTIME_DIR/quibo"
    WAYLAND_DISPLAY=quibo
    export WAYLAND_DISPLAY
}

# weston picks the X display number itself and logs it.
start_xwayland() {
    start_weston --xwayland
    wait_for grep -q 'xserver listening on display' "$dir/weston.log"
    DISPLAY=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$dir/weston.log")
    export DISPLAY
    # Xwayland starts on the first client; its window manager then announces itself.
    wait_for sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'
}

case "$kind" in
openbox) start_x && start_wm openbox --sm-disable ;;
xfwm4) start_x && start_wm xfwm4 --compositor=off --sm-client-disable ;;
icewm) start_x && start_wm icewm ;;
x11) start_x ;;
weston) unset DISPLAY && start_weston ;;
weston+x11) start_x && start_weston ;;
xwayland) unset DISPLAY && start_xwayland ;;
weston-pointer) start_x && backend=x11-backend.so weston_display="DISPLAY=$DISPLAY" start_weston ;;
*)
    echo "session: unknown kind $kind" >&2
    exit 2
    ;;
esac

status=0
"$@" || status=$?
if [ "$status" -ne 0 ]; then
    for log in "$dir"/*.log; do [ -s "$log" ] && { echo "== $log" >&2; cat "$log" >&2; }; done
fi
exit "$status"
