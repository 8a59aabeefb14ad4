#!/bin/sh
# The release command refuses, with one line on stderr, a non-zero status and
# nothing built, a tree with changes not committed and versions that differ
# between the places that carry one.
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

# expect_refusal CASE PHRASE: the release refuses, saying PHRASE in its one line.
expect_refusal() {
    if sh "$checkout/tools/release.sh" > "$work/out" 2> "$work/err"; then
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

[ $fail -eq 0 ] && echo "refusals: ok"
exit $fail
