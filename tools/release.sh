#!/bin/sh
# Makes a release of the checked-out commit in dist/: the Debian package, the
# Windows zip, the web zip, the source tarball and SHA256SUMS over them. Every
# artefact is built from the source tarball it ships and depends only on the
# commit: dates are the commit's, paths, modes and owners are fixed, so that
# anyone can rebuild the same bytes. Refuses a tree with changes not committed
# and versions that differ between the places that carry one.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
fail() { echo "release: $*" >&2; exit 1; }

git rev-parse --is-inside-work-tree >/dev/null 2>&1 || fail "$root is not a git checkout"
[ -z "$(git status --porcelain)" ] || fail "the tree has changes not committed; commit or stash them first"
version=$(sh tools/release/versions.sh "$root") || exit 1

"$root/tools/install-deps.sh" release
# Nothing of the caller's clock, zone, locale, umask, compilers or flags
# reaches the artefacts.
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
export SOURCE_DATE_EPOCH TZ=UTC LC_ALL=C.UTF-8
unset CC CXX CPPFLAGS LDFLAGS DEB_BUILD_MAINT_OPTIONS DEB_BUILD_OPTIONS
umask 022
work=$root/build/release
# dist/ appears whole at the end, or not at all.
dist=$work/dist
rm -rf "$work" "$root/dist"
mkdir -p "$work" "$dist"
name=quibo-$version

# The source as git archive gives it, compressed without name or time.
git -c tar.umask=0022 archive --format=tar --prefix="$name/" HEAD > "$work/source.tar"
gzip -9n < "$work/source.tar" > "$dist/$name.tar.gz"
tar -xf "$work/source.tar" -C "$work"
src=$work/$name

# Compilers write paths below the work folder as relative ones; CMake takes
# these flags as the initial ones of every build below.
prefix_map="-ffile-prefix-map=$work=."
export CFLAGS="$prefix_map" CXXFLAGS="$prefix_map"

# The Debian package, as the README's package command builds it.
sh "$src/tools/build-package.sh" "$work/deb" >/dev/null
cp "$work/deb/quibo_${version}_amd64.deb" "$dist/"

# The Windows program with its licence and start text, in Windows' line ends;
# the UTF-8 mark lets older Notepads read the Japanese.
sh "$src/tools/build-windows.sh" "$work/windows" >/dev/null
folder=$work/windows-zip
mkdir "$folder"
cp "$work/windows/quibo.exe" "$folder/"
sed 's/$/\r/' "$src/LICENSE" > "$folder/LICENSE.txt"
{ printf '\357\273\277'; sed "s/@VERSION@/$version/; s/\$/\r/" "$src/resources/windows/README.txt"; } > "$folder/README.txt"
/usr/bin/python3 "$src/tools/release/make_zip.py" "$dist/$name-windows-x86_64.zip" "$folder" "$name-windows-x86_64"

# The web page's static folder, as tools/build-web.sh builds it.
sh "$src/tools/build-web.sh" "$work/web" "$work/web-page" >/dev/null
/usr/bin/python3 "$src/tools/release/make_zip.py" "$dist/$name-web.zip" "$work/web-page" "$name-web"

(cd "$dist" && sha256sum -- quibo* > SHA256SUMS)
mv "$dist" "$root/dist"
ls -l "$root/dist"
