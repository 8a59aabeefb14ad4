#!/bin/sh
# The start-up table in two X sessions at once, launches interleaved:
#   plain      Xvfb with its built-in fonts only, no window manager, no desktop;
#   realistic  Xvfb with the X font packages of a desktop, openbox, the
#              accessibility bus and XDG_CURRENT_DESKTOP=GNOME (so that Qt
#              picks the GTK 3 platform theme where it is installed).
# One session bus serves both sessions and every launch, so that no launch
# starts a bus of its own.
# Usage: bench/sessions.sh BUILD_DIR ROUNDS
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=$1
rounds=$2

work=$(mktemp -d)
pids=""
cleanup() {
    for pid in $pids; do kill "$pid" 2>/dev/null || true; done
    for pid in $pids; do wait "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
export HOME="$work/home" # fresh settings for every calculator
mkdir "$HOME"
locale=${LC_ALL:-${LANG:-C.UTF-8}}
export LANG="$locale" LC_ALL="$locale"

# Waits until a file has been written.
await_file() {
    for _ in $(seq 200); do
        [ -s "$1" ] && return 0
        sleep 0.1
    done
    echo "$1 was not written" >&2
    exit 1
}

# Starts an X server through the project's starter, in the background, so
# that both sessions' servers start at once; the starter retries a display
# number that the other server took. Its line "DISPLAY PID" goes to $work/NAME.
start_x() {
    name=$1
    shift
    sh "$root/tools/xvfb.sh" start 1024x768x24 "$@" >"$work/$name" </dev/null &
    echo $! >"$work/$name.starter"
}

# Waits for a server started by start_x; fails if it did not start. Either
# way cleanup ends the server.
await_x() {
    x_status=0
    wait "$(cat "$work/$1.starter")" || x_status=$?
    read -r _ x_pid <"$work/$1" || true
    if [ -n "${x_pid:-}" ]; then pids="$x_pid $pids"; fi
    [ "$x_status" -eq 0 ] || { echo "the X server for $1 did not start" >&2; return 1; }
}

dbus-daemon --session --nofork --print-address=3 3>"$work/bus" >"$work/bus.log" 2>&1 &
pids="$! $pids"
await_file "$work/bus"
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/bus")
export DBUS_SESSION_BUS_ADDRESS

start_x plain -fp built-ins
start_x realistic
x_ok=true
await_x plain || x_ok=false
await_x realistic || x_ok=false
$x_ok || exit 1
read -r plain _ <"$work/plain"
read -r realistic _ <"$work/realistic"

DISPLAY=$realistic openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids="$! $pids"
for _ in $(seq 200); do
    DISPLAY=$realistic xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break
    sleep 0.1
done
DISPLAY=$realistic /usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/a11y.log" 2>&1 &
pids="$! $pids"
for _ in $(seq 200); do
    # Asking the bus for the name itself would start a second launcher.
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q true && break
    sleep 0.1
done

quibo="$build/app/quibo"
bare="$build/bench/bare_window"

plain_vars="DISPLAY=$plain"
realistic_vars="DISPLAY=$realistic XDG_CURRENT_DESKTOP=GNOME XDG_SESSION_TYPE=x11"

# Whether the GTK 3 platform theme is in a Qt program's memory a second
# after it starts in a session.
gtk_theme() {
    # shellcheck disable=SC2086 # the session's variables, one word each
    env -u XDG_CURRENT_DESKTOP -u XDG_SESSION_TYPE -u QT_QPA_PLATFORMTHEME $1 "$2" >/dev/null 2>&1 &
    pid=$!
    sleep 1
    if grep -q libqgtk3 "/proc/$pid/maps" 2>/dev/null; then echo loaded; else echo "not loaded"; fi
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

# Font path, locale and what else the session has.
conditions() {
    vars=$1
    display=${vars%% *}
    display=${display#DISPLAY=}
    shift
    echo "- display $display; X font path: $(DISPLAY=$display xset q | sed -n '/^Font Path:/{n;s/^ *//;p;}')"
    echo "- locale $LANG; $*"
    echo "- GTK 3 platform theme: quibo $(gtk_theme "$vars" "$quibo"), bare_qt6 $(gtk_theme "$vars" "$bare")"
}

echo "### Conditions"
echo
echo "plain:"
echo
conditions "$plain_vars" "no window manager, no desktop variables"
echo
echo "realistic:"
echo
conditions "$realistic_vars" "openbox $(openbox --version | sed -n '1s/^Openbox //p'), accessibility bus," \
    "XDG_CURRENT_DESKTOP=GNOME, XDG_SESSION_TYPE=x11"
echo
echo "Both: one session bus for every launch; Xvfb -noreset; 1024x768x24."
echo

# shellcheck disable=SC2086
python3 "$root/bench/startup.py" "$build/bench/first_frame" "$rounds" \
    --session plain $plain_vars \
    --session realistic $realistic_vars \
    --goal plain:time:bare_qt6:0.95 \
    --goal realistic:time:galculator:0.6 \
    --goal realistic:time:speedcrunch:0.4 \
    --goal realistic:time:@plain:1.2 \
    --goal plain:memory:galculator:0.5 \
    --goal realistic:memory:galculator:0.5 \
    -- "quibo=$quibo" "bare_qt6=$bare" galculator=galculator speedcrunch=speedcrunch \
    xcalc=xcalc xlogo=xlogo
