#!/bin/sh
# The project's own Wine: a prefix under build/, a virtual X display and a
# persistent wineserver, so that the Windows tests neither hang nor lie.
#
#   tools/wine-env.sh start   create or update the prefix, start Xvfb, wineserver, wineboot
#   tools/wine-env.sh stop    end this prefix's wineserver and the Xvfb started by start
#   tools/wine-env.sh run CMD runs CMD inside the environment that start set up
#   tools/wine-env.sh at-dpi N CMD   like run, at N dpi: the user's LogPixels (which
#                             Wine reads before the machine's) is N while CMD runs
#
# start writes the environment to build/wine-session.env; "run" reads it.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
session="$root/build/wine-session"
envfile="$root/build/wine-session.env"

export WINEPREFIX="$root/build/wine"
export WINEARCH=win64
export WINEDEBUG=-all
# No Mono or Gecko installer boxes, no menu entries written into $HOME.
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=d"
# The prefix and every program in it run with a Japanese user locale.
export LANG=ja_JP.UTF-8
export LC_ALL=ja_JP.UTF-8

quiet() { "$@" </dev/null >/dev/null 2>&1; }

# A crash waits for a click on its dialogue unless the dialogue is off; a
# virtual desktop named in the registry keeps all windows on one screen the
# size of the display, room for the windows at 192 dpi ("explorer /desktop="
# exits 0 at once and proves nothing); the resolution is the machine's 96 dpi,
# whatever an interrupted at-dpi left; the fonts map the designed Japanese
# face to the installed IPA Gothic.
write_registry() {
    utf8="$session/settings.reg.txt"
    cat >"$utf8" <<'EOF'
Windows Registry Editor Version 5.00

[HKEY_CURRENT_USER\Software\Wine\WineDbg]
"ShowCrashDialog"=dword:00000000

[HKEY_CURRENT_USER\Software\Wine\Explorer]
"Desktop"="Default"

[HKEY_CURRENT_USER\Software\Wine\Explorer\Desktops]
"Default"="1024x768"

[HKEY_CURRENT_USER\Control Panel\Desktop]
"LogPixels"=-

[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes]
"ＭＳ ゴシック"="IPAGothic"
"MS Gothic"="IPAGothic"
"ＭＳ Ｐゴシック"="IPAPGothic"
"MS PGothic"="IPAPGothic"
"MS UI Gothic"="IPAPGothic"
EOF
    # regedit reads version 5 files as UTF-16 with a byte order mark.
    {
        printf '\377\376'
        sed 's/$/\r/' "$utf8" | iconv -f UTF-8 -t UTF-16LE
    } >"$session/settings.reg"
    quiet wine regedit /S "$(winepath -w "$session/settings.reg")"
}

install_fonts() {
    # Without Marlett a box's close glyph is drawn as the letter "r".
    marlett=$(find /usr/share/wine /usr/lib/wine /usr/lib/x86_64-linux-gnu/wine \
        -name 'marlett*.ttf' 2>/dev/null | head -n 1)
    if [ -n "$marlett" ]; then
        mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
        cp -f "$marlett" "$WINEPREFIX/drive_c/windows/Fonts/marlett.ttf"
    fi
}

# The project's Xvfb starter; the server outlives this script until "stop".
start_display() {
    . "$root/tools/xvfb.sh"
    xvfb_start 1024x768x24 </dev/null
    echo "$xvfb_pid" >"$session/xvfb.pid"
}

start() {
    mkdir -p "$session"
    stop
    start_display
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        quiet wineboot --init
        quiet wineserver -w
    fi
    quiet wineserver -p
    write_registry
    install_fonts
    # Restart so that the desktop and the fonts come from the settings above;
    # the persistent server stays, so no later program waits for a new one.
    quiet wineserver -k || true
    quiet wineserver -p
    quiet wineboot
    cat >"$envfile" <<EOF
export WINEPREFIX='$WINEPREFIX'
export WINEARCH='$WINEARCH'
export WINEDEBUG='$WINEDEBUG'
export WINEDLLOVERRIDES='$WINEDLLOVERRIDES'
export LANG='$LANG'
export LC_ALL='$LC_ALL'
export DISPLAY='$DISPLAY'
EOF
}

stop_server() {
    quiet wineserver -k || true
}

stop() {
    stop_server
    if [ -f "$session/xvfb.pid" ]; then
        kill "$(cat "$session/xvfb.pid")" 2>/dev/null || true
        rm -f "$session/xvfb.pid"
    fi
    rm -f "$envfile"
}

case "${1:-}" in
start) start ;;
stop) stop ;;
run)
    shift
    # shellcheck disable=SC1090
    . "$envfile"
    exec "$@"
    ;;
at-dpi)
    dpi=$2
    shift 2
    # shellcheck disable=SC1090
    . "$envfile"
    desktop='HKCU\Control Panel\Desktop'
    # start removes the user's value, so removing it again restores the machine's 96.
    trap 'quiet wine reg delete "$desktop" /v LogPixels /f' EXIT
    trap 'exit 1' HUP INT TERM
    quiet wine reg add "$desktop" /v LogPixels /t REG_DWORD /d "$dpi" /f
    "$@"
    ;;
*)
    echo "usage: $0 start|stop|run COMMAND...|at-dpi N COMMAND..." >&2
    exit 2
    ;;
esac
