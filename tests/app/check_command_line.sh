#!/bin/sh
# Runs the program with command-line arguments and without a display: each
# case gives the exit code and how many lines go to stdout and stderr.
# Usage: check_command_line.sh PROGRAM VERSION
set -u
program=$1
version=$2
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
failures=0

# expect NAME CODE STDOUT_LINES STDERR_LINES -- ENV... PROGRAM ARGS...
expect() {
    name=$1 code=$2 out_lines=$3 err_lines=$4
    shift 5
    timeout 20 env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" >"$out" 2>"$err"
    got=$?
    got_out=$(grep -c '' "$out")
    # Qt's own notes about its runtime folder are not ours to count.
    got_err=$(grep -vc '^QStandardPaths:' "$err")
    if [ "$got" -ne "$code" ] || [ "$got_out" -ne "$out_lines" ] ||
        { [ "$err_lines" != any ] && [ "$got_err" -ne "$err_lines" ]; }; then
        echo "FAIL $name: exit $got (want $code), $got_out/$got_err lines (want $out_lines/$err_lines)"
        sed 's/^/  out: /' "$out"
        sed 's/^/  err: /' "$err"
        failures=$((failures + 1))
    else
        echo "ok   $name"
    fi
}

expect help 0 1 0 -- "$program" --help
grep -q -- '--help' "$out" && grep -q -- '--version' "$out" || { echo "FAIL help: no usage"; failures=$((failures + 1)); }
expect short-help 0 1 0 -- "$program" -h
expect version 0 1 0 -- "$program" --version
[ "$(cat "$out")" = "quibo $version" ] || { echo "FAIL version: $(cat "$out")"; failures=$((failures + 1)); }
expect no-display 1 0 1 -- "$program"
grep -q 'DISPLAY' "$err" || { echo "FAIL no-display: the line names no DISPLAY"; failures=$((failures + 1)); }
# A window system that is asked for but cannot be reached: Qt's notes, then ours last.
expect unreachable-x11 1 0 any -- QT_QPA_PLATFORM=xcb "$program"
tail -n 1 "$err" | grep -q 'DISPLAY' || { echo "FAIL unreachable-x11: not ended by our line"; failures=$((failures + 1)); }
expect unknown-option 2 0 2 -- QT_QPA_PLATFORM=offscreen "$program" --bogus
grep -q -- '--bogus' "$err" || { echo "FAIL unknown-option: not named"; failures=$((failures + 1)); }
expect stray-argument 2 0 2 -- QT_QPA_PLATFORM=offscreen "$program" stray
# The arguments are read before a display is looked for.
expect unknown-option-no-display 2 0 2 -- "$program" --bogus
grep -q -- '--bogus' "$err" || { echo "FAIL unknown-option-no-display: not named"; failures=$((failures + 1)); }
expect stray-after-qt-option-no-display 2 0 2 -- "$program" -style Fusion stray
grep -q 'stray' "$err" || { echo "FAIL stray-after-qt-option-no-display: not named"; failures=$((failures + 1)); }
expect qt-option-no-display 1 0 1 -- "$program" -reverse
# A Qt option's value is not a stray argument.
expect qt-option-with-value 124 0 0 -- QT_QPA_PLATFORM=offscreen timeout 3 "$program" -style Fusion
# Qt's own options are taken: the window opens and keeps running.
expect qt-option 124 0 0 -- QT_QPA_PLATFORM=offscreen timeout 3 "$program" -reverse
# An option Qt takes on X11 alone is left over elsewhere, and named then.
expect x11-option-elsewhere 2 0 2 -- QT_QPA_PLATFORM=offscreen "$program" -sync
grep -q -- '-sync' "$err" || { echo "FAIL x11-option-elsewhere: not named"; failures=$((failures + 1)); }

[ "$failures" -eq 0 ]
