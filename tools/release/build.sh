#!/bin/sh
# Builds the artefacts of a release in WORK/dist, in the sealed environment
# tools/release.sh runs it in; not meant to be run by hand.
# Usage: build.sh GIT_DIR COMMIT VERSION WORK
set -eu
gitdir=$1 commit=$2 version=$3 work=$4
umask 022
dist=$work/dist
mkdir -p "$dist"
name=quibo-$version

# A repository of the release's own that borrows the checkout's objects:
# neither the checkout's configuration nor its info/attributes reach the
# archive, only the .gitattributes files the commit holds.
repo=$work/git
git init -q --bare --template= "$repo"
mkdir -p "$repo/objects/info"
printf '%s\n' "$gitdir/objects" > "$repo/objects/info/alternates"
# The source as git archive gives it, compressed without name or time.
git --git-dir="$repo" -c tar.umask=0022 archive --format=tar --prefix="$name/" "$commit" > "$work/source.tar"
gzip -9n < "$work/source.tar" > "$dist/$name.tar.gz"
tar -xf "$work/source.tar" -C "$work"
src=$work/$name

# Compilers write paths below the work folder as relative ones.
map=-DQUIBO_FILE_PREFIX_MAP=$work

# The Debian package, as the README's package command builds it.
sh "$src/tools/build-package.sh" "$work/deb" "$map" >/dev/null
cp "$work/deb/quibo_${version}_amd64.deb" "$dist/"

# The Windows program with its licence and start text, in Windows' line ends;
# the UTF-8 mark lets older Notepads read the Japanese.
sh "$src/tools/build-windows.sh" "$work/windows" "$map" >/dev/null
folder=$work/windows-zip
mkdir "$folder"
cp "$work/windows/quibo.exe" "$folder/"
sed 's/$/\r/' "$src/LICENSE" > "$folder/LICENSE.txt"
{ printf '\357\273\277'; sed "s/@VERSION@/$version/; s/\$/\r/" "$src/resources/windows/README.txt"; } > "$folder/README.txt"
/usr/bin/python3 -I "$src/tools/release/make_zip.py" "$dist/$name-windows-x86_64.zip" "$folder" "$name-windows-x86_64"

# The web page's static folder, as tools/build-web.sh builds it.
sh "$src/tools/build-web.sh" "$work/web" "$work/web-page" "$map" >/dev/null
/usr/bin/python3 -I "$src/tools/release/make_zip.py" "$dist/$name-web.zip" "$work/web-page" "$name-web"

sh "$src/tools/release/buildinfo.sh" write "$commit" "$version" > "$dist/$name.buildinfo"
(cd "$dist" && sha256sum -- quibo* > SHA256SUMS)
