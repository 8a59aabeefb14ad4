#!/bin/sh
# Runs a command on a virtual X display of its own (see xvfb.sh) and ends the
# display afterwards, whatever happens. Exits with the command's status.
# Usage: tools/xvfb-run-free.sh COMMAND [ARGUMENTS...]
set -u
. "$(dirname "$0")/xvfb.sh"
trap xvfb_stop EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
xvfb_start || exit 1
status=0
"$@" || status=$?
exit $status
