#!/bin/sh
# Builds the Debian package from a build folder and checks its files and
# that its dependencies name the package of every library the program links.
# Usage: check_package.sh BUILD_DIR
set -eu
build=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >/dev/null
deb=$(ls "$out"/quibo*.deb)
fail=0

dpkg-deb -c "$deb" | awk '{print $NF}' > "$out/files"
for f in ./usr/bin/quibo ./usr/share/applications/quibo.desktop \
         ./usr/share/metainfo/org.quibo.Calculator.metainfo.xml; do
    grep -qx "$f" "$out/files" || { echo "FAIL: missing $f"; fail=1; }
done
for size in 16 32 48 64 128 256; do
    f=./usr/share/icons/hicolor/${size}x${size}/apps/quibo.png
    grep -qx "$f" "$out/files" || { echo "FAIL: missing $f"; fail=1; }
done

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
dpkg-deb -x "$deb" "$out/root"
# The libraries the program links directly (its NEEDED entries), as ldd finds them.
ldd "$out/root/usr/bin/quibo" > "$out/ldd"
for needed in $(objdump -p "$out/root/usr/bin/quibo" | awk '/NEEDED/ {print $2}'); do
    lib=$(awk -v n="$needed" '$1 == n {print $3}' "$out/ldd")
    package=$(dpkg -S "$(readlink -f "$lib")" 2>/dev/null | head -1 | cut -d: -f1) || package=""
    [ -n "$package" ] || package=$(dpkg -S "$lib" 2>/dev/null | head -1 | cut -d: -f1)
    [ -n "$package" ] || { echo "FAIL: no package holds $lib"; fail=1; continue; }
    echo "$depends" | tr ',' '\n' | sed 's/^ *//; s/ .*//' | grep -qx "$package" ||
        { echo "FAIL: Depends does not name $package (for $lib)"; fail=1; }
done
echo "$depends" | grep -q fonts-ipafont-gothic || { echo "FAIL: no font dependency"; fail=1; }
echo "$depends" | grep -q qt6-translations-l10n || { echo "FAIL: no dependency on Qt's translations"; fail=1; }
[ $fail -eq 0 ] && echo "package: ok"
exit $fail
