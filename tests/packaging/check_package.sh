#!/bin/sh
# Checks the Debian package in a build folder: its files, that the desktop
# entry, metadata and icons name each other, that the manual pages render
# without warnings, that its dependencies name the package of every library
# the program links, and that its copyright file carries LICENSE.
# Usage: check_package.sh BUILD_DIR SOURCE_DIR
set -eu
build=$1 src=$2
deb=$(ls "$build"/quibo_*.deb)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail=0

dpkg-deb -c "$deb" | awk '{print $NF}' > "$out/files"
for f in ./usr/bin/quibo \
         ./usr/share/applications/org.quibo.calculator.desktop \
         ./usr/share/metainfo/org.quibo.calculator.metainfo.xml \
         ./usr/share/man/man1/quibo.1.gz ./usr/share/man/ja/man1/quibo.1.gz \
         ./usr/share/doc/quibo/copyright ./usr/share/doc/quibo/changelog.gz; do
    grep -qx "$f" "$out/files" || { echo "FAIL: missing $f"; fail=1; }
done
for size in 16 32 48 64 128 256; do
    f=./usr/share/icons/hicolor/${size}x${size}/apps/org.quibo.calculator.png
    grep -qx "$f" "$out/files" || { echo "FAIL: missing $f"; fail=1; }
done

dpkg-deb -x "$deb" "$out/root"
share="$out/root/usr/share"
for metainfo in "$share"/metainfo/*.metainfo.xml; do
    id=$(sed -n 's|.*<id>\(.*\)</id>.*|\1|p' "$metainfo")
    [ "$(basename "$metainfo")" = "$id.metainfo.xml" ] || { echo "FAIL: $metainfo is not named after its ID $id"; fail=1; }
    for entry in $(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "$metainfo"); do
        [ -f "$share/applications/$entry" ] || { echo "FAIL: launchable $entry is not installed"; fail=1; }
    done
done
for entry in "$share"/applications/*.desktop; do
    icon=$(sed -n 's/^Icon=//p' "$entry")
    ls "$share"/icons/hicolor/*/apps/"$icon".png >/dev/null 2>&1 || { echo "FAIL: no theme icon $icon for $entry"; fail=1; }
done
# groff breaks lines at spaces only: Japanese text would overflow with warnings.
for page in "$share"/man/man1/quibo.1.gz "$share"/man/ja/man1/quibo.1.gz; do
    warnings=$(MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || { echo "FAIL: ${page#"$out/root"}: $warnings"; fail=1; }
done

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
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

# The last paragraph holds the licence text, indented, with "." for blank lines.
copyright="$out/root/usr/share/doc/quibo/copyright"
notice=$(sed -n 's/^Copyright: //p' "$copyright")
grep -qx "Copyright (c) $notice" "$src/LICENSE" || { echo "FAIL: copyright notice '$notice'"; fail=1; }
start=$(grep -n '^License: Expat$' "$copyright" | tail -1 | cut -d: -f1)
tail -n +$((start + 1)) "$copyright" | sed 's/^ //; s/^\.$//' > "$out/licence"
sed -n "/^Copyright (c)/,\$p" "$src/LICENSE" | tail -n +3 | diff -u - "$out/licence" || { echo "FAIL: licence text differs from LICENSE"; fail=1; }

[ $fail -eq 0 ] && echo "package: ok"
exit $fail
