#!/bin/sh
# The committed icon files are what the icon program draws today.
set -eu
root=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
python3 "$root/tools/make_icon.py" "$out"
cmp "$out/quibo.ico" "$root/resources/quibo.ico"
for png in "$out"/icons/*/quibo.png; do
    size=$(basename "$(dirname "$png")")
    cmp "$png" "$root/resources/icons/$size/quibo.png"
done
echo "icon files are current"
