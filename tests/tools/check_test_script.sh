#!/bin/sh
# tools/test.sh against stand-ins for cmake, ctest and the package check: its
# status is the tests' status, it passes the parallel limits on, and it fails
# on a tree it does not know and on options that select no test.
# Usage: check_test_script.sh SOURCE_DIR
set -u
src=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/root/tools" "$work/bin"
cp "$src/tools/test.sh" "$work/root/tools/"
printf '#!/bin/sh\nexit 0\n' > "$work/root/tools/install-deps.sh"
# cmake succeeds; ctest -N counts $TESTS tests, a run fails when its build
# folder is named in $FAILING. Both log their arguments.
cat > "$work/bin/cmake" <<'STUB'
#!/bin/sh
echo "cmake $*" >> "$LOG"
STUB
cat > "$work/bin/ctest" <<'STUB'
#!/bin/sh
case " $* " in *" -N "*) echo "Total Tests: $TESTS"; exit 0 ;; esac
echo "ctest $*" >> "$LOG"
for dir in $FAILING; do case " $* " in *"/build/$dir "*) exit 8 ;; esac; done
exit 0
STUB
chmod +x "$work/bin/cmake" "$work/bin/ctest" "$work/root/tools/install-deps.sh"
fail=0

# expect CASE STATUS LOG_PATTERN TESTS FAILING ARGS...: test.sh ends with
# STATUS (any non-zero for "fail") and its stand-ins' log matches LOG_PATTERN
# ("-": nothing ran).
expect() {
    name=$1 want=$2 pattern=$3 tests=$4 failing=$5
    shift 5
    : > "$work/log"
    PATH="$work/bin:$PATH" LOG="$work/log" TESTS=$tests FAILING=$failing \
        CMAKE_BUILD_PARALLEL_LEVEL=3 CTEST_PARALLEL_LEVEL=2 \
        sh "$work/root/tools/test.sh" "$@" > "$work/out" 2>&1
    got=$?
    if { [ "$want" = fail ] && [ $got -eq 0 ]; } || { [ "$want" != fail ] && [ $got -ne "$want" ]; }; then
        echo "FAIL $name: status $got, wanted $want"
        sed 's/^/  /' "$work/out"
        fail=1
    elif { [ "$pattern" = - ] && [ -s "$work/log" ]; } ||
        { [ "$pattern" != - ] && ! grep -Eq -- "$pattern" "$work/log"; }; then
        echo "FAIL $name: no '$pattern' in what ran:"
        sed 's/^/  /' "$work/log"
        fail=1
    else
        echo "ok   $name"
    fi
}

expect passing 0 "ctest --test-dir .*/build/test --output-on-failure -j 2 -R x" 1 "" normal -R x
expect build-jobs 0 "cmake --build .*/build/test -j 3" 1 "" normal
expect failing fail "ctest --test-dir .*/build/test " 1 "test" normal -R x
expect "failing first of two" fail "ctest --test-dir .*/build/web-test " 1 "test" normal web
expect "failing second of two" fail "ctest --test-dir .*/build/test " 1 "web-test" normal web
expect "no test selected" 1 "cmake" 0 "" normal -R nothing
expect "unknown tree" 2 - 1 "" bogus
[ $fail -eq 0 ] && echo "test script: ok"
exit $fail
