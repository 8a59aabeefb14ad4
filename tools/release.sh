#!/bin/sh
# Makes a release of the checked-out commit in dist/: the Debian package, the
# Windows zip, the web zip, the source tarball, the build information (the
# commit, its date and the versions of the Debian packages that shape the
# bytes) and SHA256SUMS over them. Every artefact is built from the source
# tarball it ships and depends only on the commit and those versions: the
# build runs in a sealed environment (tools/release/build.sh), so nothing of
# the caller's variables, git settings or home folder reaches it; what cannot
# be sealed off is refused. A failed release leaves dist/ as it was.
# Usage: sh tools/release.sh [BUILDINFO]
#   BUILDINFO: the build information of a release to reproduce; the release
#   refuses a machine whose versions differ from it, or another commit.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
fail() { echo "release: $*" >&2; exit 1; }
[ $# -le 1 ] || fail "usage: sh tools/release.sh [BUILDINFO]"
wanted=""
if [ $# -eq 1 ]; then
    wanted=$(cd "$(dirname "$1")" 2>/dev/null && pwd)/$(basename "$1")
    [ -f "$wanted" ] || fail "no build information file $1"
fi

git rev-parse --is-inside-work-tree >/dev/null 2>&1 || fail "$root is not a git checkout"
# The tree as its user sees it, with their git settings: what they would commit.
[ -z "$(git status --porcelain)" ] || fail "the tree has changes not committed; commit or stash them first"
version=$(sh tools/release/versions.sh "$root") || exit 1
# dpkg-buildflags reads this file whatever the environment says.
conf=/etc/dpkg/buildflags.conf
if [ -f "$conf" ] && grep -qv '^[[:space:]]*\(#.*\)\{0,1\}$' "$conf"; then
    fail "$conf changes Debian's compiler flags for every build; empty it or release on another machine"
fi
case "$root" in
*'
'* | *';'*) fail "the checkout's path holds a line break or ';', which the build's flags cannot carry: $root" ;;
esac

"$root/tools/install-deps.sh" release >&2
commit=$(git rev-parse HEAD)
if [ -n "$wanted" ]; then
    made=$(sed -n 's/^Commit: //p' "$wanted")
    [ "$made" = "$commit" ] || fail "$1 is of commit ${made:-(none)}; this checkout is at $commit"
    # Read as the sealed build will see the machine.
    differ=$(env -i PATH="$PATH" sh tools/release/buildinfo.sh compare "$wanted") || exit 1
    [ -z "$differ" ] || fail "this machine's versions differ from $1: $differ"
fi

# The release's own folder: tools/start.sh builds in build/release.
work=$root/build/release-work
rm -rf "$work"
mkdir -p "$work/home"
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-}
case "$jobs" in *[!0-9]*) jobs="" ;; esac
# A fixed, minimal environment: PATH stays the caller's (their choice of
# tools), the rest is set here. Git reads no system or user configuration
# and no system attributes; the build reads the repository through a fresh
# one of its own, so that the checkout's own settings and info/attributes
# stay out too. Emscripten runs on Debian's Python, the one the build
# information records, not whichever python3 PATH finds first.
env -i PATH="$PATH" HOME="$work/home" LANG=C.UTF-8 LC_ALL=C.UTF-8 TZ=UTC \
    SOURCE_DATE_EPOCH="$(git log -1 --format=%ct)" EMSDK_PYTHON=/usr/bin/python3 \
    GIT_CONFIG_NOSYSTEM=1 GIT_CONFIG_GLOBAL=/dev/null GIT_ATTR_NOSYSTEM=1 \
    ${jobs:+CMAKE_BUILD_PARALLEL_LEVEL=$jobs} \
    sh "$root/tools/release/build.sh" "$(git rev-parse --path-format=absolute --git-common-dir)" \
    "$commit" "$version" "$work"

# dist/ is replaced only by a whole release, and in one go.
rm -rf "$work/dist.old"
if [ -e "$root/dist" ]; then mv "$root/dist" "$work/dist.old"; fi
mv "$work/dist" "$root/dist"
rm -rf "$work/dist.old"
ls -l "$root/dist"
