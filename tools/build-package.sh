#!/bin/sh
# Builds the Debian package: BUILD_DIR/quibo_VERSION_amd64.deb, stripped, with
# Debian's compiler and linker flags, without the tests.
# Usage: tools/build-package.sh [BUILD_DIR [CMAKE_ARGUMENTS...]]   (default: build/package)
# Install it as root with: apt-get install ./build/package/quibo_*.deb (sudo in front as another user)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/package}
[ $# -gt 0 ] && shift
"$root/tools/install-deps.sh" run
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DQUIBO_DEBIAN_BUILDFLAGS=ON "$@"
cmake --build "$build"
# CPack dates the package's files by SOURCE_DATE_EPOCH where it is set.
(cd "$build" && cpack -G DEB >/dev/null)
ls "$build"/quibo_*_amd64.deb
