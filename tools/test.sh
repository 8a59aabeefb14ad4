#!/bin/sh
# Installs what is missing, then builds test trees and runs their tests:
#   normal   the program and every test, warnings as errors
#   fuzz     a fixed-length fuzz run of the number conversions
#   windows  the Windows program cross-built, its logic and window tests under Wine
#   web      the WebAssembly build (Emscripten), its logic tests under Node
#   asan     every test again with AddressSanitizer and UndefinedBehaviorSanitizer
# Usage: sh tools/test.sh [TREE...] [CTEST_OPTION...]
#   No tree: all of them, in the order above. The options go to each tree's
#   ctest, e.g. sh tools/test.sh normal -R wiring
#   CMAKE_BUILD_PARALLEL_LEVEL and CTEST_PARALLEL_LEVEL, when set, limit the
#   build's and the tests' parallel jobs; both default to the machine's cores.
# shellcheck disable=SC2317 # the trees' functions are called by name
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build_jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
jobs=${CTEST_PARALLEL_LEVEL:-$(nproc)}
warnings=-DCMAKE_COMPILE_WARNING_AS_ERROR=ON

# A tree is a pair of functions, build_NAME and test_NAME (given the ctest
# options), and its name in all_trees.
all_trees="normal fuzz windows web asan"

build_normal() {
    cmake -S "$root" -B "$root/build/test" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$warnings"
    cmake --build "$root/build/test" -j "$build_jobs"
}
test_normal() {
    echo "== normal build =="
    ctest --test-dir "$root/build/test" --output-on-failure -j "$jobs" "$@"
}

build_fuzz() {
    CXX=clang++ cmake -S "$root/fuzz" -B "$root/build/fuzz" -G Ninja "$warnings" \
        -DQUIBO_FUZZ_SECONDS="${QUIBO_FUZZ_SECONDS:-60}"
    cmake --build "$root/build/fuzz" -j "$build_jobs"
}
test_fuzz() {
    echo "== fuzzing =="
    ctest --test-dir "$root/build/fuzz" --output-on-failure -j 2 "$@"
}

build_windows() {
    cmake -S "$root" -B "$root/build/windows-test" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$warnings" \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake"
    cmake --build "$root/build/windows-test" -j "$build_jobs"
}
test_windows() {
    echo "== Windows build under Wine =="
    trap 'sh "$root/tools/wine-env.sh" stop' EXIT
    sh "$root/tools/wine-env.sh" start
    sh "$root/tools/wine-env.sh" run ctest --test-dir "$root/build/windows-test" --output-on-failure -j "$jobs" "$@"
}

# Emscripten's toolchain file itself: Debian's emcmake passes Node a flag
# this Node rejects.
build_web() {
    cmake -S "$root" -B "$root/build/web-test" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel "$warnings" \
        -DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
    cmake --build "$root/build/web-test" -j "$build_jobs"
}
test_web() {
    echo "== web build =="
    ctest --test-dir "$root/build/web-test" --output-on-failure -j "$jobs" "$@"
}

build_asan() {
    cmake -S "$root" -B "$root/build/asan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$warnings" -DQUIBO_SANITIZE=ON
    cmake --build "$root/build/asan" -j "$build_jobs"
}
test_asan() {
    echo "== sanitizer build =="
    ctest --test-dir "$root/build/asan" --output-on-failure -j "$jobs" "$@"
}

# The leading arguments that name trees choose them; the rest is for ctest.
trees=""
while [ $# -gt 0 ]; do
    case "$1" in
    -h | --help)
        awk 'NR > 1 && !/^#/ { exit } NR > 1 && !/shellcheck/ { sub(/^# ?/, ""); print }' "$0"
        exit 0
        ;;
    -*) break ;;
    esac
    case " $all_trees " in
    *" $1 "*) trees="$trees $1" ;;
    *)
        echo "test.sh: no tree \"$1\"; the trees: $all_trees" >&2
        exit 2
        ;;
    esac
    shift
done
trees=${trees:-$all_trees}

"$root/tools/install-deps.sh" test
for tree in $trees; do "build_$tree"; done

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp"

# A tree whose tests the options leave out is not run; options that leave out
# every test of every chosen tree are a mistake, not a pass.
build_dir() {
    case "$1" in
    normal) echo "$root/build/test" ;;
    windows) echo "$root/build/windows-test" ;;
    web) echo "$root/build/web-test" ;;
    *) echo "$root/build/$1" ;;
    esac
}
selected() {
    dir=$(build_dir "$1")
    shift
    ctest --test-dir "$dir" -N "$@" 2>/dev/null | sed -n 's/^Total Tests: *//p'
}

status=0
found=0
for tree in $trees; do
    if [ $# -gt 0 ]; then
        count=$(selected "$tree" "$@")
        if [ "${count:-0}" -eq 0 ]; then
            echo "== $tree: no test matches \"$*\" =="
            continue
        fi
        found=$((found + count))
    fi
    "test_$tree" "$@" || status=1
done
if [ $# -gt 0 ] && [ "$found" -eq 0 ]; then
    echo "test.sh: no test in the trees$trees matches \"$*\"" >&2
    exit 1
fi
exit $status
