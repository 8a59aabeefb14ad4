#!/bin/sh
# Builds the Debian package as the README says, in a build folder of its own,
# and checks that configuring it looked for none of the test libraries, so
# that the run dependencies are enough to build it.
# Usage: build_package.sh SOURCE_DIR BUILD_DIR [CMAKE_ARGUMENTS...]
set -eu
src=$1 build=$2
shift 2
rm -rf "$build"
sh "$src/tools/build-package.sh" "$build" "$@"
if grep -E '^(GTest_DIR|GTEST_[A-Z_]*|Qt6Test_DIR|Python3_EXECUTABLE)[:=]' "$build/CMakeCache.txt"; then
    echo "FAIL: configuring without the tests looked for the test dependencies above"
    exit 1
fi
