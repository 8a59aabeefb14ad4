#!/bin/sh
# Runs a validator and fails if it fails or reports anything at all: its
# hints and pedantic notes leave its exit status at 0.
# Usage: check_no_findings.sh FINDING_PATTERN COMMAND [ARGUMENTS...]
set -u
pattern=$1
shift
out=$("$@" 2>&1)
status=$?
printf '%s\n' "$out"
[ $status -eq 0 ] || exit $status
if printf '%s\n' "$out" | grep -Eq "$pattern"; then
    echo "FAIL: findings above"
    exit 1
fi
