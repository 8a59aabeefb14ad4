#!/bin/sh
# Builds the release of the working tree in a clean clone. "first" makes a
# one-commit repository of the tree and releases a clone of it at
# WORK/a/quibo; "second" releases another clone, at a path of another length,
# with another time zone, locale, umask, user name, build parallelism and
# (where the kernel lets it) host name, and compares every artefact of the
# two byte for byte.
# Usage: build_release.sh SOURCE_DIR WORK_DIR first|second
set -eu
here=$(cd "$(dirname "$0")" && pwd)
src=$1 work=$2 which=$3
first=$work/a/quibo
second=$work/second-clone/at/another/place

# release NAME CHECKOUT [COMMAND PREFIX...]: its log stays beside the clones.
release() {
    label=$1 checkout=$2
    shift 2
    rm -rf "$checkout"
    git clone -q "$work/origin" "$checkout"
    start=$(date +%s)
    if ! "$@" sh "$checkout/tools/release.sh" > "$work/$label.log" 2>&1; then
        echo "FAIL: the $label release did not finish (log: $work/$label.log):"
        tail -n 30 "$work/$label.log"
        exit 1
    fi
    echo "$label release: $(($(date +%s) - start)) s"
}

case "$which" in
first)
    rm -rf "$work"
    mkdir -p "$work"
    sh "$here/snapshot.sh" "$src" "$work/origin"
    release first "$first"
    ls -l "$first/dist"
    ;;
second)
    variations="TZ=Asia/Tokyo LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 USER=someone-else LOGNAME=someone-else CMAKE_BUILD_PARALLEL_LEVEL=2"
    host=""
    if unshare --uts true 2>/dev/null; then
        host="unshare --uts sh -c 'hostname another-host && exec \"\$@\"' sh"
        echo "second release on host name another-host"
    fi
    echo "second release with umask 077 $variations"
    # shellcheck disable=SC2086 # the variations are words of their own
    (umask 077 && eval release second "\"$second\"" "$host" env $variations)
    python3 "$here/compare_dists.py" "$first/dist" "$second/dist"
    ;;
*)
    echo "usage: build_release.sh SOURCE_DIR WORK_DIR first|second" >&2
    exit 2
    ;;
esac
