#!/bin/sh
# Unpacks each artefact of a release and checks it: SHA256SUMS covers exactly
# the five; the build information names the commit, its date and the
# versions installed of the packages that made the bytes; the package installs into a scratch root, its program answers
# with the version, its files are root's and dated no later than the commit,
# and lintian finds nothing; the Windows zip holds exactly its files, its exe
# imports system DLLs only and carries no link time; the web zip's page runs
# in headless Chromium from a local server; the source tarball is the
# commit's files and builds without the tests; and no unpacked file names the
# folder the release was built in.
# Usage: check_release.sh CHECKOUT WORK_DIR   (CHECKOUT: a clone with dist/ released)
set -eu
export TZ=UTC LC_ALL=C
here=$(cd "$(dirname "$0")" && pwd)
checkout=$1 work=$2
dist=$checkout/dist
rm -rf "$work"
mkdir -p "$work"
fail=0
bad() { echo "FAIL: $*"; fail=1; }
version=$(sh "$checkout/tools/release/versions.sh" "$checkout")
epoch=$(git -C "$checkout" log -1 --format=%ct)
name=quibo-$version
deb=quibo_${version}_amd64.deb
windows=$name-windows-x86_64
web=$name-web

# The sums: exactly the five artefacts, each matching.
printf '%s\n' "$web.zip" "$windows.zip" "$name.buildinfo" "$name.tar.gz" "$deb" > "$work/expected"
awk '{print $2}' "$dist/SHA256SUMS" | diff -u "$work/expected" - || bad "SHA256SUMS does not list the five artefacts"
(cd "$dist" && sha256sum --quiet -c SHA256SUMS) || bad "SHA256SUMS does not match"
find "$dist" -mindepth 1 -maxdepth 1 ! -name SHA256SUMS -printf '%f\n' | sort | diff -u "$work/expected" - ||
    bad "dist/ holds other files than the five"

# The build information: the commit, its date, and the versions installed.
info=$dist/$name.buildinfo
[ "$(sed -n 's/^Commit: //p' "$info")" = "$(git -C "$checkout" rev-parse HEAD)" ] || bad "$name.buildinfo names another commit"
[ "$(sed -n 's/^Source-Date-Epoch: //p' "$info")" = "$epoch" ] || bad "$name.buildinfo names another SOURCE_DATE_EPOCH"
sed -n 's/^ \([^ ]*\) (= \([^)]*\)),\{0,1\}$/\1 \2/p' "$info" > "$work/recorded"
[ "$(grep -c '' "$work/recorded")" -ge 20 ] || bad "$name.buildinfo records $(grep -c '' "$work/recorded") packages"
while read -r package recorded; do
    installed=$(dpkg-query -W -f='${Version}' "$package" 2>/dev/null) || installed="(not installed)"
    [ "$installed" = "$recorded" ] || bad "$name.buildinfo records $package $recorded; installed: $installed"
done < "$work/recorded"
# Among them, the owners of the compilers, linkers and writers the builds run.
for tool in c++ x86_64-w64-mingw32-g++-posix x86_64-w64-mingw32-ld clang-14 wasm-ld-14 emcc cmake dpkg-deb gzip; do
    file=$(readlink -f "$(command -v "$tool")")
    owner=$( (dpkg-query -S "$file" || dpkg-query -S "$(echo "$file" | sed 's,^/usr/,/,')") 2>/dev/null | sed 's/: .*//; s/, .*//')
    grep -q "^$owner " "$work/recorded" || bad "$name.buildinfo does not record ${owner:-the package} of $tool ($file)"
done

# The package, into a root of its own.
root=$work/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
: > "$root/var/lib/dpkg/status"
if dpkg --root="$root" --log=/dev/null --force-not-root --force-depends -i "$dist/$deb" > "$work/dpkg.log" 2>&1; then
    installed=$(dpkg-query --root="$root" -W -f='${Version} ${Status}' quibo)
    [ "$installed" = "$version install ok installed" ] || bad "the package installs as '$installed'"
    answer=$("$root/usr/bin/quibo" --version) || bad "the installed program fails to answer --version"
    [ "${answer##* }" = "$version" ] || bad "the installed program says '$answer'"
else
    cat "$work/dpkg.log"
    bad "$deb does not install into a scratch root"
fi
dpkg-deb --fsys-tarfile "$dist/$deb" | tar -tv --numeric-owner --full-time > "$work/deb-files"
awk '$2 != "0/0" {print "  not root'"'"'s: " $0}' "$work/deb-files" | grep . && bad "$deb holds files not owned by root"
late=$(date -u -d "@$epoch" '+%Y-%m-%d %H:%M:%S')
awk -v late="$late" '($4 " " $5) > late {print "  later than the commit: " $0}' "$work/deb-files" | grep . &&
    bad "$deb holds files dated after the commit"
lintian --pedantic --display-info --tag-display-limit 0 --fail-on error,warning,info,pedantic "$dist/$deb" ||
    bad "lintian finds $deb unclean"

# The Windows zip.
unzip -q "$dist/$windows.zip" -d "$work/windows"
printf '%s\n' "$windows/" "$windows/LICENSE.txt" "$windows/README.txt" "$windows/quibo.exe" > "$work/expected"
unzip -Z1 "$dist/$windows.zip" | diff -u "$work/expected" - || bad "$windows.zip does not hold exactly its files"
exe=$work/windows/$windows/quibo.exe
x86_64-w64-mingw32-objdump -p "$exe" > "$work/pe"
system_dlls="advapi32.dll comctl32.dll comdlg32.dll gdi32.dll kernel32.dll msvcrt.dll ole32.dll oleaut32.dll shell32.dll user32.dll uxtheme.dll"
# shellcheck disable=SC2013 # DLL names hold no spaces
for dll in $(awk '/DLL Name:/ {print tolower($3)}' "$work/pe"); do
    echo " $system_dlls " | grep -q " $dll " || bad "quibo.exe imports $dll, not a system DLL"
done
grep -q 'DLL Name: KERNEL32.dll' "$work/pe" || bad "no imports read from quibo.exe"
# The header's time stamp: none, or the commit's, never the link's.
stamp=$(sed -n 's/^Time\/Date[[:space:]]*//p' "$work/pe")
[ "$stamp" = "Thu Jan  1 00:00:00 1970" ] || [ "$stamp" = "$(date -u -d "@$epoch" '+%a %b %e %H:%M:%S %Y')" ] ||
    bad "quibo.exe carries a link time: $stamp"
text=$work/windows/$windows/README.txt
for phrase in "QUIBO電卓 $version" "quibo.exe" "「詳細情報」" "「実行」" '"More info"' '"Run anyway"' "Alt+F4 を押す" "press Alt+F4"; do
    grep -qF "$phrase" "$text" || bad "README.txt does not say $phrase"
done
for file in README.txt LICENSE.txt; do
    [ "$(grep -c "$(printf '\r')\$" "$work/windows/$windows/$file")" -eq "$(grep -c '' "$work/windows/$windows/$file")" ] ||
        bad "$file has lines without Windows line ends"
done
sed 's/$/\r/' "$checkout/LICENSE" > "$work/LICENSE.txt"
cmp -s "$work/windows/$windows/LICENSE.txt" "$work/LICENSE.txt" || bad "LICENSE.txt is not LICENSE"

# The web zip, served as a static host would.
unzip -q "$dist/$web.zip" -d "$work/web"
[ -f "$work/web/$web/index.html" ] || bad "$web.zip has no $web/index.html"
/usr/bin/python3 "$here/check_web_page.py" "$work/web/$web" "$version" "$work/web-page.png" || bad "the web page does not run"

# The source tarball: the commit's files, and it builds without the tests.
git -C "$checkout" ls-files | sed "s|^|$name/|" | sort > "$work/expected"
tar -tzf "$dist/$name.tar.gz" | grep -v '/$' | sort | diff -u "$work/expected" - || bad "$name.tar.gz does not hold the commit's files"
[ "$(zcat "$dist/$name.tar.gz" | git get-tar-commit-id)" = "$(git -C "$checkout" rev-parse HEAD)" ] ||
    bad "$name.tar.gz does not name the commit it holds"
tar -xzf "$dist/$name.tar.gz" -C "$work"
if cmake -S "$work/$name" -B "$work/source-build" -G Ninja -DBUILD_TESTING=OFF > "$work/source-build.log" 2>&1 &&
    cmake --build "$work/source-build" >> "$work/source-build.log" 2>&1; then
    answer=$("$work/source-build/app/quibo" --version)
    [ "${answer##* }" = "$version" ] || bad "the program built from the tarball says '$answer'"
else
    tail -n 30 "$work/source-build.log"
    bad "$name.tar.gz does not build with -DBUILD_TESTING=OFF"
fi

# No artefact names the folder it was built in.
for tree in "$root/usr" "$work/windows" "$work/web"; do
    grep -rlF "$checkout" "$tree" && bad "files above name the build folder $checkout"
done

[ $fail -eq 0 ] && echo "release contents: ok"
exit $fail
