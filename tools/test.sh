#!/bin/sh
# Installs what is missing, then builds and runs every test twice: a normal
# build, and one with AddressSanitizer and UndefinedBehaviorSanitizer; in
# between, a fixed-length fuzz run of the number conversions, and the Windows
# program cross-built with its logic and window tests run under Wine, and the
# WebAssembly build (Emscripten) with its logic tests run under Node.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/install-deps.sh" test
jobs=$(nproc)

cmake -S "$root" -B "$root/build/test" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
cmake --build "$root/build/test" -j "$jobs"
CXX=clang++ cmake -S "$root/fuzz" -B "$root/build/fuzz" -G Ninja -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DQUIBO_FUZZ_SECONDS="${QUIBO_FUZZ_SECONDS:-60}"
cmake --build "$root/build/fuzz" -j "$jobs"
cmake -S "$root" -B "$root/build/asan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DQUIBO_SANITIZE=ON
cmake --build "$root/build/asan" -j "$jobs"
cmake -S "$root" -B "$root/build/windows-test" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake"
cmake --build "$root/build/windows-test" -j "$jobs"

# The web tree: Emscripten's toolchain; its tests run under Node.
cmake -S "$root" -B "$root/build/web-test" -G Ninja \
    -DCMAKE_BUILD_TYPE=MinSizeRel -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
    -DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
cmake --build "$root/build/web-test" -j "$jobs"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp"

status=0
echo "== normal build =="
ctest --test-dir "$root/build/test" --output-on-failure -j "$jobs" || status=1
echo "== fuzzing =="
ctest --test-dir "$root/build/fuzz" --output-on-failure -j 2 || status=1
echo "== Windows build under Wine =="
trap 'sh "$root/tools/wine-env.sh" stop' EXIT
sh "$root/tools/wine-env.sh" start
sh "$root/tools/wine-env.sh" run ctest --test-dir "$root/build/windows-test" --output-on-failure -j "$jobs" || status=1
echo "== web build under Node =="
ctest --test-dir "$root/build/web-test" --output-on-failure -j "$jobs" || status=1
echo "== sanitizer build =="
ctest --test-dir "$root/build/asan" --output-on-failure -j "$jobs" || status=1
exit $status
