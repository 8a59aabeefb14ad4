#!/bin/sh
# Builds the Debian package as the README says, in a build folder of its own
# without the tests, and checks that configuring it looked for none of the
# test libraries, so that the run dependencies are enough to build it.
# Usage: build_package.sh CMAKE CPACK SOURCE_DIR BUILD_DIR [CMAKE_ARGUMENTS...]
set -eu
cmake=$1 cpack=$2 src=$3 build=$4
shift 4
rm -rf "$build"
"$cmake" -S "$src" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DQUIBO_DEBIAN_BUILDFLAGS=ON "$@"
"$cmake" --build "$build" --parallel 4
(cd "$build" && "$cpack" -G DEB)
if grep -E '^(GTest_DIR|GTEST_[A-Z_]*|Qt6Test_DIR|Python3_EXECUTABLE)[:=]' "$build/CMakeCache.txt"; then
    echo "FAIL: configuring without the tests looked for the test dependencies above"
    exit 1
fi
ls "$build"/quibo_*.deb
