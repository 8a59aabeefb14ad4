#!/bin/sh
# Makes DEST a git repository of one commit holding SOURCE's files as they are
# in its working tree (committed or not, ignored ones left out), dated like
# SOURCE's last commit: the release tests build what the tree holds now.
# Usage: snapshot.sh SOURCE DEST
set -eu
src=$(cd "$1" && pwd) dest=$2
rm -rf "$dest"
mkdir -p "$dest"
# Files deleted but not yet committed are listed too: they are left out.
# shellcheck disable=SC2016 # the inner shell expands them
git -C "$src" ls-files -z --cached --others --exclude-standard |
    (cd "$src" && xargs -0 sh -c 'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' sh) |
    (cd "$src" && xargs -0 cp --parents -P -t "$dest")
date=$(git -C "$src" log -1 --format=%cI)
cd "$dest"
git init -q
git add -A
GIT_AUTHOR_DATE=$date GIT_COMMITTER_DATE=$date git -c user.name=release-test -c user.email=release-test@localhost \
    commit -qm "Working tree of $(git -C "$src" rev-parse --short HEAD)"
