#!/bin/sh
# Installs the Debian packages that building, running and testing need.
# Usage: tools/install-deps.sh [run|test|bench]   (default: test)
set -eu
purpose=${1:-test}

# One group a line, so that each concern keeps its own list.
run="g++ cmake ninja-build pkg-config qt6-base-dev libgl-dev fonts-ipafont-gothic xvfb xauth imagemagick"
test_logic="libgtest-dev libgmock-dev python3 locales-all"
test_fuzz="clang libclang-rt-dev"
test_resources="binutils-mingw-w64-x86-64 desktop-file-utils appstream python3"
test_packaging="dpkg-dev file lintian man-db xvfb"
test_desktops=""
test_windows=""
bench="x11-apps galculator speedcrunch libx11-dev libxdamage-dev libbenchmark-dev python3"

packages=$run
case "$purpose" in
test) packages="$packages $test_logic $test_fuzz $test_resources $test_packaging $test_desktops $test_windows" ;;
bench) packages="$packages $bench" ;;
esac

missing=""
for p in $packages; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    case "$status" in
    *"install ok installed"*) ;;
    *) missing="$missing $p" ;;
    esac
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
echo "Installing:$missing"
$sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
# shellcheck disable=SC2086
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
