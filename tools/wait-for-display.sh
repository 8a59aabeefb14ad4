#!/bin/sh
# Waits (up to 20 s) until the X server for display :N has its socket.
# Usage: tools/wait-for-display.sh :N
n=${1#:}
for _ in $(seq 200); do
    [ -S "/tmp/.X11-unix/X$n" ] && exit 0
    sleep 0.1
done
echo "display :$n did not come up" >&2
exit 1
