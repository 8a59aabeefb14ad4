#!/bin/sh
# tools/start.sh without a display, with stand-ins for the package set-up,
# the build and the calculator: however the calculator fails or the script is
# stopped, it ends with the reason's status and leaves neither the program
# nor its virtual display running.
# Usage: check_start_script.sh SOURCE_DIR
set -u
src=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
xvfb=$(command -v Xvfb) || { echo "FAIL: no Xvfb"; exit 1; }

mkdir -p "$work/root/tools" "$work/root/build/release/app" "$work/bin" "$work/broken"
cp "$src/tools/start.sh" "$src/tools/xvfb.sh" "$work/root/tools/"
for f in "$work/root/tools/install-deps.sh" "$work/bin/cmake"; do
    printf '#!/bin/sh\nexit 0\n' > "$f"
    chmod +x "$f"
done
# Every Xvfb the script starts notes its pid.
printf '#!/bin/sh\necho $$ >> "%s/xvfb.pids"\nexec "%s" "$@"\n' "$work" "$xvfb" > "$work/bin/Xvfb"
printf '#!/bin/sh\necho $$ >> "%s/xvfb.pids"\nexit 1\n' "$work" > "$work/broken/Xvfb"
chmod +x "$work/bin/Xvfb" "$work/broken/Xvfb"
program="$work/root/build/release/app/quibo"

alive() {
    [ -r "/proc/$1/stat" ] && ! awk '{ exit $3 != "Z" }' "/proc/$1/stat"
}

# One case: what the calculator does ("" for no calculator at all), the
# signal sent to the script once the calculator runs ("" for none), the
# expected status, and the Xvfb on the path.
fail=0
check() {
    name=$1 body=$2 signal=$3 expected=$4 path=$5
    rm -f "$work/xvfb.pids" "$work/program.pid" "$program"
    if [ -n "$body" ]; then
        printf '#!/bin/sh\necho $$ > "%s/program.pid"\n%s\n' "$work" "$body" > "$program"
        chmod +x "$program"
    fi
    # A background job of a script ignores SIGINT unless told otherwise.
    env -u DISPLAY -u WAYLAND_DISPLAY --default-signal=INT PATH="$path:$PATH" \
        sh "$work/root/tools/start.sh" > "$work/out" 2>&1 &
    pid=$!
    if [ -n "$signal" ]; then
        for _ in $(seq 200); do
            [ -s "$work/program.pid" ] && break
            sleep 0.1
        done
        kill -s "$signal" "$pid"
    fi
    status=0
    wait "$pid" || status=$?
    problems=""
    [ "$status" -eq "$expected" ] || problems="$problems; status $status, not $expected"
    [ -s "$work/xvfb.pids" ] || problems="$problems; no Xvfb started"
    for p in $(cat "$work/xvfb.pids" 2>/dev/null) $(cat "$work/program.pid" 2>/dev/null); do
        if alive "$p"; then
            problems="$problems; process $p left running"
            kill "$p" 2>/dev/null
        fi
    done
    if grep -Eq 'parameter not set|unbound variable' "$work/out"; then
        problems="$problems; a shell error"
    fi
    if [ -n "$problems" ]; then
        echo "FAIL: $name${problems}. Output:"
        sed 's/^/    /' "$work/out"
        fail=1
    else
        echo "ok: $name"
    fi
}

check "calculator fails"      "exit 3"        ""   3   "$work/bin"
check "calculator missing"    ""              ""   127 "$work/bin"
check "stopped by SIGTERM"    "exec sleep 60" TERM 143 "$work/bin"
check "stopped by Ctrl+C"     "exec sleep 60" INT  130 "$work/bin"
check "Xvfb does not start"   "exit 0"        ""   1   "$work/broken:$work/bin"
exit $fail
