# A virtual X display (Xvfb), the one starter of the project's scripts and
# tests. The server picks a free display number itself (-displayfd) and
# reports it once it accepts clients, so it neither meets another X server nor
# needs a pause. -noreset: a server that resets when its last client leaves
# drops the connection of a client arriving at that moment, and the root
# window's properties with it.
#   . tools/xvfb.sh
#   xvfb_start [WIDTHxHEIGHTxDEPTH [XVFB_OPTION...]]
#                 exports DISPLAY, sets xvfb_pid; fails if Xvfb does not come up
#   xvfb_stop     ends the server and waits for it; safe to repeat
# As a command, for a server that outlives the caller's shell (a Python test,
# a server kept between two commands, servers started side by side):
#   sh tools/xvfb.sh start [WIDTHxHEIGHTxDEPTH [XVFB_OPTION...]]
#                 prints "DISPLAY PID" and leaves the server running; the
#                 caller ends it by its PID

xvfb_start() {
    _xvfb_size=${1:-1024x768x24}
    [ $# -gt 0 ] && shift
    # Servers started at the same moment can both report one number; the one
    # that lost it exits, and a new one picks another.
    for _xvfb_try in 1 2 3; do
        _xvfb_dir=$(mktemp -d) || return 1
        mkfifo "$_xvfb_dir/display" || return 1
        Xvfb -displayfd 3 -screen 0 "$_xvfb_size" -nolisten tcp -noreset "$@" \
            3>"$_xvfb_dir/display" >"$_xvfb_dir/log" 2>&1 &
        xvfb_pid=$!
        _xvfb_number=$(timeout 20 head -n 1 "$_xvfb_dir/display") || true
        # The loser of a shared number exits at once.
        [ -n "$_xvfb_number" ] && sleep 0.3
        if [ -n "$_xvfb_number" ] && kill -0 "$xvfb_pid" 2>/dev/null; then
            DISPLAY=:$_xvfb_number
            export DISPLAY
            # Nothing reads the log of a running server; the folder goes now,
            # so that a server left running leaves nothing behind.
            rm -rf "$_xvfb_dir"
            _xvfb_dir=""
            return 0
        fi
        [ "$_xvfb_try" = 3 ] && { echo "Xvfb did not start:" >&2; cat "$_xvfb_dir/log" >&2; }
        xvfb_stop
    done
    return 1
}

xvfb_stop() {
    if [ -n "${xvfb_pid:-}" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
        xvfb_pid=""
    fi
    if [ -n "${_xvfb_dir:-}" ]; then
        rm -rf "$_xvfb_dir"
        _xvfb_dir=""
    fi
}

# Run as a command rather than read by another script.
if [ "${0##*/}" = xvfb.sh ]; then
    case "${1:-}" in
    start)
        shift
        xvfb_start "$@" || exit 1
        echo "$DISPLAY $xvfb_pid"
        ;;
    *)
        echo "usage: sh $0 start [WIDTHxHEIGHTxDEPTH [XVFB_OPTION...]]" >&2
        exit 2
        ;;
    esac
fi
