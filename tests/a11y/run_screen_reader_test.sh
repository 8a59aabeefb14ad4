#!/bin/sh
# Starts a virtual X display and a private session bus, then drives the
# program through AT-SPI.
# Usage: run_screen_reader_test.sh PROGRAM PYTHON
set -eu
program=$1
python=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
. "$here/../../tools/xvfb.sh"
trap 'xvfb_stop; rm -rf "$work"' EXIT
xvfb_start
export XDG_RUNTIME_DIR="$work"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
dbus-run-session -- "$python" "$here/screen_reader_check.py" "$program"
