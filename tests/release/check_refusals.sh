#!/bin/sh
# The release command refuses, with one line on stderr, a non-zero status and
# nothing built, a tree with changes not committed, versions that differ
# between the places that carry one, and a machine or commit that differ from
# the build information it is handed. A release that fails while building
# leaves the previous dist/ and tools/start.sh's build/release as they were.
# Usage: check_refusals.sh SOURCE_DIR WORK_DIR
set -eu
here=$(cd "$(dirname "$0")" && pwd)
src=$1 work=$2
sh "$here/snapshot.sh" "$src" "$work/origin"
checkout=$work/checkout
rm -rf "$checkout"
git clone -q "$work/origin" "$checkout"
version=$(sh "$checkout/tools/release/versions.sh" "$checkout")
start=$(git -C "$checkout" rev-parse HEAD)
fail=0

# expect_refusal CASE PHRASE [ARGUMENT]: the release refuses, saying PHRASE in its one line.
expect_refusal() {
    if sh "$checkout/tools/release.sh" ${3:+"$3"} > "$work/out" 2> "$work/err"; then
        echo "FAIL $1: the release went ahead"
        fail=1
    elif [ -s "$work/out" ] || [ "$(grep -c '' "$work/err")" -ne 1 ] || ! grep -qF "$2" "$work/err"; then
        echo "FAIL $1: wanted one line saying '$2' on stderr and nothing on stdout; got:"
        sed 's/^/  out: /' "$work/out"
        sed 's/^/  err: /' "$work/err"
        fail=1
    elif [ -e "$checkout/dist" ] || [ -e "$checkout/build" ]; then
        echo "FAIL $1: refused, but after building"
        fail=1
    else
        echo "ok   $1: $(cat "$work/err")"
    fi
    git -C "$checkout" reset -q --hard "$start"
    git -C "$checkout" clean -qfdx
}

echo "changed" >> "$checkout/README.md"
expect_refusal "changed file" "not committed"
echo "new" > "$checkout/notes.txt"
expect_refusal "new file" "not committed"
git -C "$checkout" rm -q --cached LICENSE
expect_refusal "staged removal" "not committed"

# One place at a time names another version, committed.
other=9.8.7
while IFS='|' read -r file pattern phrase; do
    sed -i "$pattern" "$checkout/$file"
    if git -C "$checkout" diff --quiet; then
        echo "FAIL: $file: '$pattern' changes nothing; the case tests nothing"
        fail=1
        continue
    fi
    git -C "$checkout" -c user.name=t -c user.email=t@localhost commit -qam "Version $other in $file"
    expect_refusal "$file at $other" "$phrase"
done <<CASES
CMakeLists.txt|s/^project(quibo VERSION $version/project(quibo VERSION $other/|CMakeLists.txt $other, Debian changelog $version
resources/debian/changelog|1s/($version)/($other)/|Debian changelog $other
resources/org.quibo.calculator.metainfo.xml|0,/<release version="$version"/s//<release version="$other"/|AppStream release $other
ui/web/manifest.webmanifest|s/\("version"[[:space:]]*:[[:space:]]*"\)$version"/\1$other"/|web manifest $other
CASES

# The build information of this commit and machine, with one version changed.
info=$work/quibo.buildinfo
SOURCE_DATE_EPOCH=$(git -C "$checkout" log -1 --format=%ct) sh "$checkout/tools/release/buildinfo.sh" write "$start" "$version" > "$info"
tool=$(sed -n 's/^ \(cmake\) (= \(.*\)),$/\1 \2/p' "$info")
if [ -z "$tool" ]; then
    echo "FAIL: the build information names no cmake version:"
    sed 's/^/  /' "$info"
    fail=1
fi
sed "s/^ cmake (= [^)]*)/ cmake (= 0.1-1)/" "$info" > "$work/other.buildinfo"
expect_refusal "another cmake" "versions differ from $work/other.buildinfo: $tool (other.buildinfo: 0.1-1)" "$work/other.buildinfo"
sed "s/^Commit: .*/Commit: 0123456789abcdef0123456789abcdef01234567/" "$info" > "$work/other.buildinfo"
expect_refusal "another commit" "is of commit 0123456789abcdef0123456789abcdef01234567; this checkout is at $start" "$work/other.buildinfo"

# A release that fails while building.
mkdir -p "$checkout/dist" "$checkout/build/release"
echo "the previous release" > "$checkout/dist/SHA256SUMS"
echo "tools/start.sh's build" > "$checkout/build/release/quibo"
echo 'message(FATAL_ERROR "broken on purpose")' >> "$checkout/CMakeLists.txt"
git -C "$checkout" -c user.name=t -c user.email=t@localhost commit -qam "A build that fails"
if sh "$checkout/tools/release.sh" > "$work/out" 2>&1; then
    echo "FAIL failed build: the release reports success"
    fail=1
elif [ "$(cat "$checkout/dist/SHA256SUMS" 2>/dev/null)" != "the previous release" ] ||
    [ "$(find "$checkout/dist" -mindepth 1 | wc -l)" -ne 1 ]; then
    echo "FAIL failed build: dist/ is not the previous release's:"
    find "$checkout/dist" | sed 's/^/  /'
    fail=1
elif [ "$(cat "$checkout/build/release/quibo" 2>/dev/null)" != "tools/start.sh's build" ]; then
    echo "FAIL failed build: the release changed build/release, where tools/start.sh builds"
    fail=1
else
    echo "ok   failed build: dist/ and build/release kept; $(grep -m1 'broken on purpose' "$work/out")"
fi

[ $fail -eq 0 ] && echo "refusals: ok"
exit $fail
