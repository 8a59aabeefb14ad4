#!/bin/sh
# Prints the project's version, read from the top CMakeLists.txt, after
# checking that the Debian changelog, the AppStream metadata and the web
# manifest name the same one; otherwise says which differs, in one line, and
# fails. Usage: versions.sh SOURCE_DIR
set -eu
src=$1
manifest=$src/ui/web/manifest.webmanifest
version=$(sed -n 's/^project(quibo VERSION \([0-9.]*\).*/\1/p' "$src/CMakeLists.txt")
[ -n "$version" ] || { echo "release: no version in CMakeLists.txt" >&2; exit 1; }

changelog=$(sed -n '1s/^quibo (\([^)]*\)).*/\1/p' "$src/resources/debian/changelog")
metainfo=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$src/resources/org.quibo.calculator.metainfo.xml" | head -1)
differs=""
[ "$changelog" = "$version" ] || differs="$differs, Debian changelog ${changelog:-(none)}"
[ "$metainfo" = "$version" ] || differs="$differs, AppStream release ${metainfo:-(none)}"
web=$(sed -n 's/.*"version"[[:space:]]*:[[:space:]]*"\([^"]*\)".*/\1/p' "$manifest" | head -1)
[ "$web" = "$version" ] || differs="$differs, web manifest ${web:-(none)}"
if [ -n "$differs" ]; then
    echo "release: versions differ: CMakeLists.txt $version$differs" >&2
    exit 1
fi
echo "$version"
